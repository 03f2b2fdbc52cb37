#include "services/CurlHttpClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <curl/curl.h>
#include <png.h>

#include "platform/Log.h"

namespace hexaletra {

namespace {

// An address as curl sends it: parsed by curl's URL API, which takes out "." and ".."
// segments, with the scheme and host in lower case and the port spelled out.
struct SentAddress {
    CURLU* handle = nullptr;
    std::string scheme, host, port, path;

    explicit SentAddress(const std::string& url) : handle(curl_url())
    {
        if (!handle || curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return;
        scheme = part(CURLUPART_SCHEME, 0);
        host = part(CURLUPART_HOST, 0);
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        path = part(CURLUPART_PATH, 0);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
    }
    ~SentAddress() { curl_url_cleanup(handle); }
    SentAddress(const SentAddress&) = delete;
    SentAddress& operator=(const SentAddress&) = delete;

    bool parsed() const { return !scheme.empty(); }
    // The path with its escapes decoded, as curl opens a file:// address; empty when it
    // cannot be decoded (a NUL).
    std::string localPath() const { return part(CURLUPART_PATH, CURLU_URLDECODE); }
    // Whether this address is `base` or lies below it (a path under its path).
    bool within(const SentAddress& base) const
    {
        if (!parsed() || !base.parsed() || scheme != base.scheme || host != base.host || port != base.port) return false;
        if (base.path == "/" || path == base.path) return true;
        return path.size() > base.path.size() && path.compare(0, base.path.size(), base.path) == 0 &&
               path[base.path.size()] == '/';
    }
    // Hands the parsed address over to the transfer, which sends exactly what was compared.
    CURLU* release()
    {
        CURLU* h = handle;
        handle = nullptr;
        return h;
    }

private:
    std::string part(CURLUPart which, unsigned flags) const
    {
        char* p = nullptr;
        if (curl_url_get(handle, which, &p, flags) != CURLUE_OK || !p) return {};
        std::string text = p;
        curl_free(p);
        return text;
    }
};

// Why the local file at `path` is not read (empty when it is): curl opens a file:// address
// with a blocking open() on the main thread, so only a regular file that really lies below
// `folder` (links resolved) is handed to it; it is looked at through a descriptor opened
// without blocking, so that a FIFO is told from a file without waiting for a writer.
std::string localFileProblem(const std::string& path, const std::string& folder)
{
    if (path.empty()) return "the file name cannot be decoded";
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    if (ec) return "cannot read the file: " + ec.message();
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    const std::string realText = real.string(), rootText = root.string();
    if (ec || realText.size() <= rootText.size() || realText.compare(0, rootText.size(), rootText) != 0 ||
        realText[rootText.size()] != '/')
        return "only http and https addresses are allowed (the file lies outside the site)";
    const int fd = ::open(realText.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::string("cannot read the file: ") + std::strerror(errno);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? std::string() : "not a regular file";
}

std::string megabytes(std::size_t bytes)
{
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

struct CurlHttpClient::Request {
    CURL* easy = nullptr;
    CURLU* address = nullptr;  // what the transfer sends
    curl_slist* headers = nullptr;
    std::string method = "GET";
    std::string url;
    std::string payload, contentType;  // what a request other than a GET sends
    bool image = false;
    std::size_t cap = 0;
    std::string body;
    bool tooBig = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::function<void(const HttpResult&)> textDone;
    std::function<void(const ImageResult&)> imageDone;
    HttpResult result;
    ImageResult picture;

    ~Request()
    {
        if (easy) curl_easy_cleanup(easy);
        curl_url_cleanup(address);
        curl_slist_free_all(headers);
    }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Request*>(user);
        const std::size_t length = size * count;
        if (self->body.size() + length > self->cap) {
            self->tooBig = true;
            return 0;  // aborts the transfer
        }
        self->body.append(data, length);
        return length;
    }
};

CurlHttpClient::CurlHttpClient(Log* log, HttpLimits limits) : log_(log), limits_(limits) {}

bool CurlHttpClient::startEngine()
{
    // curl and its TLS library start at the first request: a game that never asks the
    // network for anything (the bundled year) does not carry them.
    if (multi_ || engineFailed_) return multi_ != nullptr;
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) {
        engineFailed_ = true;
        if (log_) log_->error("HTTP: the transfer engine could not be started");
    }
    return multi_ != nullptr;
}

CurlHttpClient::~CurlHttpClient()
{
    for (auto& [handle, request] : requests_) {
        if (multi_) curl_multi_remove_handle(multiOf(multi_), static_cast<CURL*>(handle));
    }
    requests_.clear();
    ready_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

bool CurlHttpClient::setCredentials(const std::string& urlPrefix, const std::string& user,
                                    const std::string& password)
{
    std::erase_if(credentials_, [&](const Credentials& c) { return c.prefix == urlPrefix; });
    if (!user.empty()) credentials_.push_back({urlPrefix, user, password});
    return true;
}

void CurlHttpClient::allowFilesUnder(const std::string& fileUrlPrefix)
{
    filePrefix_ = fileUrlPrefix;
    fileFolder_ = SentAddress(fileUrlPrefix).localPath();
}

void CurlHttpClient::get(const std::string& url, std::function<void(const HttpResult&)> done)
{
    auto request = std::make_unique<Request>();
    request->url = url;
    request->cap = limits_.maxBodyBytes;
    request->textDone = std::move(done);
    begin(std::move(request));
}

void CurlHttpClient::request(const HttpRequest& r, std::function<void(const HttpResult&)> done)
{
    auto request = std::make_unique<Request>();
    request->method = r.method;
    request->url = r.url;
    request->payload = r.body;
    request->contentType = r.contentType;
    request->cap = limits_.maxBodyBytes;
    request->textDone = std::move(done);
    begin(std::move(request));
}

void CurlHttpClient::getImage(const std::string& url, std::function<void(const ImageResult&)> done)
{
    auto request = std::make_unique<Request>();
    request->url = url;
    request->image = true;
    request->cap = limits_.maxImageBytes;
    request->imageDone = std::move(done);
    begin(std::move(request));
}

void CurlHttpClient::begin(std::unique_ptr<Request> request)
{
    auto refuse = [&](const std::string& why) {
        request->result.error = request->method + " " + urlForLog(request->url) + ": " + why;
        request->picture.error = request->result.error;
        // An address refused before any transfer is said in the log (its caller may not say it).
        if (log_) log_->error(request->result.error);
        ready_.push_back(std::move(request));
    };
    SentAddress address(request->url);
    const bool web = address.scheme == "http" || address.scheme == "https";
    // A local file only below the program's own site: curl reads files synchronously, and
    // an address from a document could name a FIFO or the game's standard input.
    // Encoded dots and slashes ("%2e%2e/") are not taken out by curl's normalisation: an
    // address with them is never below anything.
    const bool dotted = hasDotSegment(request->url);
    const bool ownFile = address.scheme == "file" && !filePrefix_.empty() && !dotted &&
                         address.within(SentAddress(filePrefix_));
    if (!web && !ownFile) return refuse("only http and https addresses are allowed");
    const bool plainGet = request->method == "GET" && request->payload.empty();
    if (!plainGet && !web) return refuse("only http and https addresses take a " + request->method);
    if (request->method.empty() ||
        !std::all_of(request->method.begin(), request->method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return refuse("not a request method");
    if (request->contentType.find_first_of("\r\n") != std::string::npos) return refuse("not a content type");
    if (ownFile) {
        const std::string why = localFileProblem(address.localPath(), fileFolder_);
        if (!why.empty()) return refuse(why);
    }
    if (!startEngine()) return refuse("the transfer engine is not available");
    request->easy = curl_easy_init();
    if (!request->easy) return refuse("a transfer could not be created");

    CURL* e = request->easy;
    request->address = address.release();
    curl_easy_setopt(e, CURLOPT_CURLU, request->address);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, ownFile ? "file" : "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Hexaletra");
    if (!plainGet) {
        // The body is sent as it is (curl does not copy it: the request owns it); the method
        // is kept across redirects.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->payload.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->payload.data());
        if (request->method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method.c_str());
        curl_easy_setopt(e, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        request->headers = curl_slist_append(request->headers, "Accept: application/json");
        if (!request->payload.empty())
            request->headers = curl_slist_append(request->headers, ("Content-Type: " + request->contentType).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, request->headers);
    }

    // Only below the database's own address, compared as curl sends both: "http://host/db"
    // does not cover "http://host/dbx", "http://host.example" nor "http://host/db/../img".
    for (const Credentials& c : credentials_) {
        if (!web || dotted || !address.within(SentAddress(c.prefix))) continue;
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(e, CURLOPT_USERNAME, c.user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, c.password.c_str());
        break;
    }

    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) return refuse("the transfer could not be started");
    void* key = e;
    requests_.emplace(key, std::move(request));
}

void CurlHttpClient::finish(Request& r, int code)
{
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    const char* scheme = nullptr;
    curl_easy_getinfo(r.easy, CURLINFO_SCHEME, &scheme);
    const bool isFile = scheme && (std::strcmp(scheme, "FILE") == 0 || std::strcmp(scheme, "file") == 0);

    std::string why;
    if (r.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        why = "the answer is larger than " + megabytes(r.cap);
    } else if (code != CURLE_OK) {
        why = r.errorBuffer[0] ? std::string(r.errorBuffer) : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    } else if (!isFile && (status < 200 || status > 299)) {
        why = "HTTP status " + std::to_string(status);
    }
    r.result.status = status;
    r.result.ok = why.empty();
    if (!why.empty()) r.result.error = r.method + " " + urlForLog(r.url) + ": " + why;
    r.result.body = std::move(r.body);
    r.body.clear();

    if (r.image) {
        if (!r.result.ok) {
            r.picture.error = r.result.error;
        } else {
            std::string decodeError;
            r.picture.ok = decodePicture(r.result.body, limits_.maxPicturePixels, r.picture.picture, decodeError);
            if (!r.picture.ok) r.picture.error = "GET " + urlForLog(r.url) + ": " + decodeError;
        }
        r.result.body.clear();
    }
}

void CurlHttpClient::poll()
{
    if (multi_ && !requests_.empty()) {
        int running = 0;
        curl_multi_perform(multiOf(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const int code = msg->data.result;
            auto it = requests_.find(easy);
            curl_multi_remove_handle(multiOf(multi_), easy);
            if (it == requests_.end()) continue;
            finish(*it->second, code);
            ready_.push_back(std::move(it->second));
            requests_.erase(it);
        }
    }
    // Callbacks may start new requests: deliver from a batch of our own.
    auto batch = std::move(ready_);
    ready_.clear();
    for (auto& r : batch) {
        if (r->image) {
            if (r->imageDone) r->imageDone(r->picture);
        } else if (r->textDone) {
            r->textDone(r->result);
        }
    }
}

bool decodePicture(const std::string& bytes, int maxPixels, Picture& picture, std::string& error)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        error = "JPEG pictures are not supported, only PNG";
        return false;
    }
    if (bytes.size() < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG picture";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, bytes.size())) {
        error = std::string("broken PNG picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    const unsigned long long pixels = static_cast<unsigned long long>(image.width) * image.height;
    if (image.width == 0 || image.height == 0 || pixels > static_cast<unsigned long long>(maxPixels)) {
        error = "PNG picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " pixels is too large";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("broken PNG picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return true;
}

}  // namespace hexaletra
