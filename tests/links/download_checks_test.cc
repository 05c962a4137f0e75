// The conversions the internet updates run on the published lists: the real
// lists convert into files the program loads, and bad input (a file that
// converts to nothing, a list of the wrong shape, an error page) is refused,
// so that the live file stays.
#include "links/download_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "awards/iota_file.h"
#include "links/node_list_conversion.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

using testing::ReadTestData;

TEST(DownloadChecks, ThePublishedListsConvert) {
  Result<std::string> country = ConvertCountryDownload(ReadTestData("downloads/cty.csv"));
  ASSERT_TRUE(country.ok()) << country.status().ToString();
  Result<std::string> iota = ConvertIotaDownload(ReadTestData("downloads/iota_groups.csv"));
  ASSERT_TRUE(iota.ok()) << iota.status().ToString();
  EXPECT_EQ(iota->size(), kIotaFileBytes);
  Result<std::string> nodes = ConvertNodeDownload(ReadTestData("downloads/cluster_nodes.csv"));
  ASSERT_TRUE(nodes.ok()) << nodes.status().ToString();
  EXPECT_EQ(nodes->size() % kTelnetRecordSize, 0u);
}

TEST(DownloadChecks, RefuseWhatWouldLeaveTheProgramWithoutItsData) {
  const std::string cty = ReadTestData("downloads/cty.csv");
  const std::string iota = ReadTestData("downloads/iota_groups.csv");
  struct Case {
    const char* name;
    Result<std::string> (*convert)(std::string);
    std::string body;
  };
  const Case cases[] = {
      {"empty country file", ConvertCountryDownload, ""},
      {"country file of other lines", ConvertCountryDownload, "no,country,here\n"},
      {"country file cut short", ConvertCountryDownload, cty.substr(0, 5000)},
      {"IOTA list of another shape", ConvertIotaDownload, "ref;name;prefix\nEU-005;Great Britain;G\n"},
      {"IOTA list cut short", ConvertIotaDownload, iota.substr(0, 6000)},
      {"IOTA JSON that does not read", ConvertIotaDownload, "[{\"refno\": \"EU-005\", "},
      {"IOTA JSON of one group", ConvertIotaDownload,
       R"([{"refno":"EU-005","name":"Great Britain","dxcc_num":"223"}])"},
      {"LoTW list without users", CheckLotwUsersDownload, "\n\n"},
      {"LoTW report without a header", CheckLotwReportDownload, "Username/password incorrect"},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.convert(c.body).ok()) << c.name;
  EXPECT_FALSE(ConvertNodeList("call,host,port\nW9YB,0.0.0.0,23\n").ok());
}

// A node list must give a directory worth replacing the operator's with.
TEST(DownloadChecks, ANodeListOfTooFewNodesIsRefused) {
  const auto list = [](std::size_t nodes) {
    std::string text = "call,host,port,software\n";
    for (std::size_t i = 0; i < nodes; ++i) {
      text += "N" + std::to_string(i) + "XX,node" + std::to_string(i) + ".example.org,7300,DX Spider\n";
    }
    return text;
  };
  Result<std::string> short_list = ConvertNodeDownload(list(kMinimumClusterNodes - 1));
  ASSERT_FALSE(short_list.ok());
  EXPECT_EQ(short_list.status().context(),
            "the node list gives 49 nodes, not the 50 or more of a whole list");
  Result<std::string> whole = ConvertNodeDownload(list(kMinimumClusterNodes));
  ASSERT_TRUE(whole.ok()) << whole.status().ToString();
  EXPECT_EQ(whole->size(), kMinimumClusterNodes * kTelnetRecordSize);
  EXPECT_FALSE(ConvertNodeDownload(ReadTestData("downloads/cty.csv")).ok());
}

}  // namespace
}  // namespace brilox
