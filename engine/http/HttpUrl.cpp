/*
 * Checks URLs with curl's own parser and masks credentials for log lines; the deleters free what
 * curl allocates on each return path.
 */
#include "engine/http/HttpUrl.h"

#include <curl/curl.h>

#include <memory>

namespace engine::http {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};
using Part = std::unique_ptr<char, PartDeleter>;

// Null when curl has no such part; otherwise the caller owns curl's copy.
Part GetPart(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return Part(text);
}

}  // namespace

bool IsAbsoluteHttpUrl(std::string_view url) {
  // Parsed by curl itself, so what passes here is exactly what a request would reach.
  const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return false;
  const std::string text(url);
  // Without flags curl guesses no scheme, so a bare host name or a relative path fails here.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  const Part scheme = GetPart(parsed.get(), CURLUPART_SCHEME);
  const Part host = GetPart(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host || host.get()[0] == '\0') return false;
  const std::string_view schemeName(scheme.get());
  return schemeName == "http" || schemeName == "https";
}

std::string UrlForLog(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  const size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  // The last '@' of the authority counts, so a password containing '@' is masked whole, while one
  // in the path is left alone. With u:p@h/x@y the authority ends at 5, '@' is found at 3, and the
  // result is ***@h/x@y.
  const size_t at = url.rfind('@', authorityEnd == std::string_view::npos ? url.size() : authorityEnd);
  if (at == std::string_view::npos || at < authorityStart) return std::string(url);
  return std::string(url.substr(0, authorityStart)) + "***" + std::string(url.substr(at));
}

}  // namespace engine::http
