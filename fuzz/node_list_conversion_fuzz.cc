// Converts any bytes as a published node list into TELNET.DAT, as the node
// directory update does: whole 53-byte records, every text within its field;
// the update's check takes exactly the conversions of 50 nodes or more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "links/download_checks.h"
#include "links/node_list_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brilox;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Result<std::string> file = ConvertNodeList(text);
  Result<std::string> checked = ConvertNodeDownload(text);
  if (!file.ok()) {
    if (checked.ok()) __builtin_trap();
    return 0;
  }
  const bool whole_list = file->size() / kTelnetRecordSize >= kMinimumClusterNodes;
  if (checked.ok() != whole_list || (checked.ok() && *checked != *file)) __builtin_trap();
  if (file->empty() || file->size() % kTelnetRecordSize != 0) __builtin_trap();
  for (std::size_t at = 0; at < file->size(); at += kTelnetRecordSize) {
    const auto length = [&](std::size_t offset) { return static_cast<unsigned char>((*file)[at + offset]); };
    if (length(kTelnetNameOffset) > kTelnetNameLength ||
        length(kTelnetAddressOffset) > kTelnetAddressLength ||
        length(kTelnetPortOffset) > kTelnetPortLength || length(kTelnetPortOffset) == 0) {
      __builtin_trap();
    }
  }
  return 0;
}
