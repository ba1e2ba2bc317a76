/*
 * Posts batches to one fixed collector address through an HTTP client set up in the constructor.
 * An unusable address leaves client_ null, and Post then fails with an error while Abort does
 * nothing.
 */
#include "game/services/HttpCollectorTransport.h"

// Not in the browser build, which has no sockets (its analytics stay in the data folder).
#ifndef __EMSCRIPTEN__

#include <httplib.h>

#include "game/services/ServicesConfig.h"

namespace game {

bool HttpCollectorTransport::SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  if (!ServicesConfig::IsCollectorUrl(url)) return false;
  // Starting past the scheme keeps its own slashes from being taken for the path: for https the
  // host begins at index 8.
  size_t hostStart = url.find("://") + 3;
  size_t slash = url.find('/', hostStart);
  origin = url.substr(0, slash);
  path = slash == std::string::npos ? "/" : url.substr(slash);
  // Rejects an address with no host after the scheme.
  return origin.size() > hostStart;
}

HttpCollectorTransport::HttpCollectorTransport(const std::string& url, double timeoutSeconds) {
  std::string origin;
  if (!SplitUrl(url, origin, path_)) return;
  client_ = std::make_unique<httplib::Client>(origin);
  if (!client_->is_valid()) {
    client_.reset();
    return;
  }
  // The client takes seconds and microseconds apart: 2.5 becomes 2 and 500000.
  auto whole = static_cast<time_t>(timeoutSeconds);
  auto micros = static_cast<time_t>((timeoutSeconds - static_cast<double>(whole)) * 1e6);
  client_->set_connection_timeout(whole, micros);
  client_->set_read_timeout(whole, micros);
  client_->set_write_timeout(whole, micros);
  client_->set_keep_alive(true);
  // Only the configured collector: a redirect elsewhere is an answer we do not follow.
  client_->set_follow_location(false);
}

// Defined here because the header only forward-declares the client, and unique_ptr needs the full
// type to delete it.
HttpCollectorTransport::~HttpCollectorTransport() = default;

bool HttpCollectorTransport::Post(const std::string& body, const std::string& idempotencyKey, std::string& error) {
  if (!client_) {
    error = "no usable collector address";
    return false;
  }
  httplib::Headers headers{{"Idempotency-Key", idempotencyKey}};
  auto res = client_->Post(path_, headers, body, "application/json");
  if (!res) {
    error = httplib::to_string(res.error());
    return false;
  }
  // Redirects are not followed, so a 3xx counts as a failure and the sender keeps the batch.
  if (res->status < 200 || res->status >= 300) {
    error = "status " + std::to_string(res->status);
    return false;
  }
  return true;
}

void HttpCollectorTransport::Abort() {
  if (client_) client_->stop();
}

}  // namespace game

#endif
