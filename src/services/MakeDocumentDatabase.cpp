/*
 * Chooses the source of documents from one setting. isDatabaseUrl() looks at the scheme: a setting
 * without http or https is opened as a content file, and a URL goes on to makeDatabaseAt(), which
 * gives the credentials to the HTTP client before it builds the database that uses that client.
 */
#include "services/MakeDocumentDatabase.h"

#include <cctype>
#include <cstdlib>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "services/ContentFileDatabase.h"
#include "services/CouchDatabase.h"

namespace hexaletra {

DatabaseCredentials credentialsFromEnvironment(const std::string& prefix)
{
    const char* user = std::getenv((prefix + "_USER").c_str());
    const char* password = std::getenv((prefix + "_PASSWORD").c_str());
    // An empty user counts as no credentials, but a password that is set and empty is accepted.
    if (!user || !password || !*user) return {};
    return {user, password};
}

static std::string lowerHead(const std::string& setting)
{
    std::string head = setting.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head;
}

bool isDatabaseUrl(const std::string& setting)
{
    const std::string head = lowerHead(setting);
    // rfind() from position 0 can match only at the start, so this is a prefix test.
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::unique_ptr<DocumentDatabase> makeDocumentDatabase(const std::string& setting, HttpClient& http, Log& log,
                                                       const DatabaseCredentials& credentials)
{
    if (!isDatabaseUrl(setting)) {
        log.info("Documents from the content file " + setting);
        return std::make_unique<ContentFileDatabase>(setting, log);
    }
    return makeDatabaseAt(setting, http, log, credentials);
}

// Does not test the setting itself: the caller must pass an http or https URL.
std::unique_ptr<DocumentDatabase> makeDatabaseAt(const std::string& setting, HttpClient& http, Log& log,
                                                 const DatabaseCredentials& credentials)
{
    log.info("Documents from the database " + urlForLog(setting));
    if (!credentials.user.empty()) {
        if (lowerHead(setting).rfind("https://", 0) != 0)
            log.error("The database credentials travel unencrypted: use an https address");
        if (!http.setCredentials(setting, credentials.user, credentials.password))
            log.error("The database credentials cannot be sent by this HTTP client; asking without them");
    }
    return std::make_unique<CouchDatabase>(setting, http, log);
}

}  // namespace hexaletra
