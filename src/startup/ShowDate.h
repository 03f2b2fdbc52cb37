#pragma once
// Today's and yesterday's date keys ("yyyyMMdd") and the header date, read once at creation.

#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/Calendar.h"

namespace hexaletra {

class ShowDate final : public Component {
public:
    DateTime today;      // the moment the keys were read
    DateTime yesterday;  // the same clock time a day before
    std::u16string myFormat = u"EEEE d 'de' MMMM";  // header date pattern (scene setting)
    std::u16string numFormat = u"yyyyMMdd";          // key pattern (scene setting)
    TextLabel* mainClock = nullptr;
    std::u16string todayDate;
    std::u16string yesterdayDate;

    void created() override;
};

}  // namespace hexaletra
