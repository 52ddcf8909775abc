#pragma once
// The companion's HTTP for the calendar synchronisation: libcurl in the
// native build; the Windows companion has none (the program brings its own).
#include <memory>
#include <string>

#include "calendar/caldav_transport.h"

// A transport that signs in with Basic authentication. Null with a German
// message when this build cannot reach a server.
std::unique_ptr<ICaldavTransport> NeuerCaldavTransport(const std::string& benutzer, const std::string& passwort,
                                                       std::string& fehler);
