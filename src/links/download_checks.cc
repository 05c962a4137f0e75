#include "links/download_checks.h"

#include <algorithm>
#include <cctype>

#include "awards/iota_file.h"
#include "awards/iota_list_conversion.h"
#include "awards/lotw_users.h"
#include "links/node_list_conversion.h"
#include "spots/country_file_conversion.h"
#include "spots/country_table.h"

namespace brilox {

Result<std::string> ConvertCountryDownload(std::string body) {
  CountryFileConversion converted = ConvertCtyCsv(body, "the program's country file update");
  if (converted.entities < kMinimumCountryEntities) {
    return Status::Corrupt("the country file gives " + std::to_string(converted.entities) +
                           " entities, not the " + std::to_string(kMinimumCountryEntities) +
                           " or more of a whole file");
  }
  if (CountryTable::Parse(converted.text).CountryCount() != static_cast<std::size_t>(converted.entities)) {
    return Status::Corrupt("the converted country file does not read back");
  }
  return std::move(converted.text);
}

Result<std::string> ConvertIotaDownload(std::string body) {
  Result<IotaListConversion> converted = ConvertIotaList(body);
  if (!converted.ok()) return converted.status();
  std::string file = EncodeIotaFile(converted->table);
  if (Result<IotaTable> back = DecodeIotaFile(file, kIotaRawFileName); !back.ok()) return back.status();
  return file;
}

Result<std::string> ConvertNodeDownload(std::string body) {
  Result<std::string> file = ConvertNodeList(body);
  if (!file.ok()) return file.status();
  const TelnetFileContent back = DecodeTelnetFile(*file);
  if (back.trailing_bytes != 0 || back.damaged_records != 0 || back.dropped_records != 0 ||
      back.entries.size() * kTelnetRecordSize != file->size()) {
    return Status::Corrupt("the converted node list does not read back");
  }
  if (back.entries.size() < kMinimumClusterNodes) {
    return Status::Corrupt("the node list gives " + std::to_string(back.entries.size()) + " nodes, not the " +
                           std::to_string(kMinimumClusterNodes) + " or more of a whole list");
  }
  return file;
}

Result<std::string> CheckLotwUsersDownload(std::string body) {
  if (LotwUsers::Parse(body).empty()) return Status::Corrupt("the LoTW user list holds no user");
  return body;
}

Result<std::string> CheckLotwReportDownload(std::string body) {
  static constexpr std::string_view kHeaderEnd = "<eoh>";
  const auto found =
      std::search(body.begin(), body.end(), kHeaderEnd.begin(), kHeaderEnd.end(),
                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  if (found == body.end()) return Status::Corrupt("the reply is no ADIF file (no <eoh>)");
  return body;
}

DownloadChecks DownloadChecksFor(DownloadKind kind) {
  DownloadChecks checks;
  switch (kind) {
    case DownloadKind::kCountry:
      checks.max_bytes = 8u << 20;
      checks.convert = ConvertCountryDownload;
      break;
    case DownloadKind::kIota:
      checks.max_bytes = 32u << 20;
      checks.convert = ConvertIotaDownload;
      break;
    case DownloadKind::kTelnet:
      checks.max_bytes = 4u << 20;
      checks.convert = ConvertNodeDownload;
      break;
    case DownloadKind::kLotwUsers:
      checks.max_bytes = 64u << 20;
      checks.convert = CheckLotwUsersDownload;
      break;
    case DownloadKind::kLotwReport:
      checks.max_bytes = 64u << 20;
      checks.convert = CheckLotwReportDownload;
      checks.conditional = false;
      break;
  }
  return checks;
}

}  // namespace brilox
