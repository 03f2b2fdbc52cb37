// One file compiled in a layer's place: it includes the single header named by
// HEXALETRA_PROBE_HEADER, to show whether that layer's include path reaches it
// (tests/scripts/layers.sh builds it).
#include HEXALETRA_PROBE_HEADER
