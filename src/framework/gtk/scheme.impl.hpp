#pragma once
// Answers to requests of the application's scheme. Main thread only.
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/app.hpp"

namespace kelvara::framework {

void handle_scheme_request(WebKitURISchemeRequest* request, App::Impl& app);

// Finishes `request` with a status, a content type and `body`, taken over without a copy.
void finish_request(WebKitURISchemeRequest* request, int status, const std::string& content_type,
                    GBytes* body, const std::vector<std::pair<std::string, std::string>>& extra_headers = {});

// Handles a POST to the call path: admission, body, delivery.
void handle_invoke(WebKitURISchemeRequest* request, App::Impl& app, std::string name);

}  // namespace kelvara::framework
