#pragma once
// The document database named by the --db setting: an http(s) URL is a CouchDB
// database, anything else the path of a content file.

#include <memory>
#include <string>

#include "platform/DocumentDatabase.h"

namespace hexaletra {

class HttpClient;
class Log;

struct DatabaseCredentials {
    std::string user;
    std::string password;
};

// <prefix>_USER and <prefix>_PASSWORD (HEXALETRA_DB_USER and HEXALETRA_DB_PASSWORD), when
// both are set.
DatabaseCredentials credentialsFromEnvironment(const std::string& prefix = "HEXALETRA_DB");

bool isDatabaseUrl(const std::string& setting);

// Credentials, when given, go to the HTTP client for the database's address only.
std::unique_ptr<DocumentDatabase> makeDocumentDatabase(const std::string& setting, HttpClient& http, Log& log,
                                                       const DatabaseCredentials& credentials = {});

// The CouchDB database at the http(s) URL `setting`, as makeDocumentDatabase makes it: for
// a program that reads no content file (the page), which then links no file reading.
std::unique_ptr<DocumentDatabase> makeDatabaseAt(const std::string& setting, HttpClient& http, Log& log,
                                                 const DatabaseCredentials& credentials = {});

}  // namespace hexaletra
