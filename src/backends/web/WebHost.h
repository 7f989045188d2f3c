#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The JavaScript host's functions, imported from the module "pizza" (see
// docs/web.md). Strings go as (pointer, length) UTF-8 bytes in the wasm's
// memory; a result of unknown size comes back in a buffer the host took from
// the export pizza_alloc, which the caller frees.
#define PIZZA_HOST_IMPORT(name) __attribute__((import_module("pizza"), import_name(#name)))

extern "C" {
PIZZA_HOST_IMPORT(sha256_hex) void pizza_host_sha256_hex(const char* bytes, size_t len, char* out64);
PIZZA_HOST_IMPORT(xml_to_json) char* pizza_host_xml_to_json(const char* text, size_t len, size_t* outLen);
PIZZA_HOST_IMPORT(http_get)
void pizza_host_http_get(int32_t id, const char* url, size_t urlLen, int32_t connectMs, int32_t totalMs,
                         uint32_t maxBytes);
PIZZA_HOST_IMPORT(open_url) int32_t pizza_host_open_url(const char* url, size_t len);
PIZZA_HOST_IMPORT(resident_kb) int32_t pizza_host_resident_kb();
}

namespace pz::web {

// Takes over a buffer the host filled (pizza_alloc), freeing it.
std::string TakeHostBuffer(char* data, size_t len);

}  // namespace pz::web
