#include "links/node_list_conversion.h"

#include <cctype>

#include "links/telnet_directory.h"
#include "platform/csv_records.h"

namespace brilox {
namespace {

std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '-') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

bool IsPort(std::string_view text) {
  if (text.empty() || text.size() > kTelnetPortLength) return false;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

// No control characters in a record's texts.
bool IsPlainText(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') return false;
  }
  return true;
}

// A domain name or an address: letters, digits, "-", "_", "." and ":" with a
// dot or a colon somewhere.  A line of another list (a country file's name
// column, "Sov Mil Order of Malta") is no host.
bool IsHostName(std::string_view text) {
  bool separated = false;
  for (char c : text) {
    if (c == '.' || c == ':') {
      separated = true;
    } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
      return false;
    }
  }
  return separated;
}

// A longer host is stored cut only when the directory shows and connects to
// it in full again; cut otherwise, it would name another host.
bool FitsAddressField(const std::string& address) {
  return address.size() <= kTelnetAddressLength ||
         FullAddress(std::string_view(address).substr(0, kTelnetAddressLength)) == address;
}

}  // namespace

char NodeTypeOfSoftware(std::string_view software) {
  const std::string folded = Folded(software);
  if (folded == "arcluster") return 'A';
  if (folded == "cccluster") return 'C';
  if (folded == "dxnet") return 'N';
  if (folded == "dxspider") return 'S';
  if (folded == "clx") return 'X';
  return ' ';
}

Result<NodeListConversion> ReadNodeList(std::string_view text) {
  NodeListConversion out;
  for (const CsvRecord& record : ReadCsvRecords(text)) {
    if (record.size() < 3) continue;
    const std::string call = Trimmed(record[0]);
    if (Folded(call) == "call" || Folded(call) == "version") continue;  // a header or the version line
    ClusterNode node{call.substr(0, kTelnetNameLength), Trimmed(record[1]), Trimmed(record[2]),
                     record.size() > 3 ? NodeTypeOfSoftware(record[3]) : ' '};
    std::string why;
    if (call.empty() || !IsPlainText(call))
      why = "no node call";
    else if (node.address.empty() || node.address == "0.0.0.0")
      why = "no address";
    else if (!IsHostName(node.address))
      why = "no host name";
    else if (!FitsAddressField(node.address))
      why = "an address longer than 30 characters";
    else if (!IsPort(node.port))
      why = "no port from 1 to 65535";
    else if (out.nodes.size() >= kTelnetCapacity)
      why = "the directory is full";
    if (!why.empty()) {
      out.notes.push_back(IsPlainText(call) ? call.substr(0, 20) + ": left out, " + why
                                            : "a node left out: " + why);
      continue;
    }
    out.nodes.push_back(std::move(node));
  }
  if (out.nodes.empty()) return Status::Corrupt("the node list holds no usable node");
  return out;
}

Result<std::string> ConvertNodeList(std::string_view text) {
  Result<NodeListConversion> list = ReadNodeList(text);
  if (!list.ok()) return list.status();
  std::vector<TelnetEntry> entries;
  entries.reserve(list->nodes.size());
  for (const ClusterNode& node : list->nodes) {
    TelnetEntry entry;
    entry.name = node.name;
    entry.address = node.address.substr(0, kTelnetAddressLength);
    entry.port = node.port;
    entry.type = node.type;
    entries.push_back(std::move(entry));
  }
  return EncodeTelnetFile(entries);
}

}  // namespace brilox
