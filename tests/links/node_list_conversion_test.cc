// TELNET.DAT made from the published node list, in the CSV form and in the
// DXCLUSTERS.DAT form: 53-byte records, names cut to 10 characters, nodes
// that cannot be reached as written left out; loaded by the node directory,
// the same nodes as the shipped directory.
#include "links/node_list_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/telnet_directory.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

std::string Text(const std::string& record, std::size_t offset) {
  return record.substr(offset + 1, static_cast<unsigned char>(record[offset]));
}

TEST(NodeListConversion, ThePublishedListBecomesRecords) {
  Result<NodeListConversion> list = ReadNodeList(testing::ReadTestData("downloads/cluster_nodes.csv"));
  ASSERT_TRUE(list.ok());
  // 675 nodes; two have port 0.
  EXPECT_EQ(list->nodes.size(), 673u);
  EXPECT_EQ(list->notes.size(), 2u);

  Result<std::string> file = ConvertNodeList(testing::ReadTestData("downloads/cluster_nodes.csv"));
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->size(), 673 * kTelnetRecordSize);
  const std::string first = file->substr(0, kTelnetRecordSize);
  EXPECT_EQ(Text(first, kTelnetNameOffset), "4M5DX");
  EXPECT_EQ(Text(first, kTelnetAddressOffset), "4m5dx.no-ip.org");
  EXPECT_EQ(Text(first, kTelnetPortOffset), "7300");
  EXPECT_EQ(first[kTelnetTypeOffset], 'S');
  EXPECT_EQ(first.substr(kTelnetReservedOffset), "    ");
}

// The published list, converted as a download converts it and loaded by the
// node directory, gives the directory the program ships, less the nodes a
// download leaves out because no connect can reach them (port 0).
TEST(NodeListConversion, ThePublishedListLoadsAsTheShippedDirectory) {
  Result<std::string> file = ConvertNodeList(testing::ReadTestData("downloads/cluster_nodes.csv"));
  ASSERT_TRUE(file.ok());
  MemoryFileSystem fs;
  ASSERT_TRUE(fs.WriteFile(JoinPath("/data", kTelnetDatFile), *file).ok());
  TelnetDirectory directory;
  directory.Load(fs, "/data");
  EXPECT_EQ(directory.load_note(), "");

  Result<std::string> shipped = PosixFileSystem().ReadFile(testing::ProgramDataPath(kTelnetRawFile));
  ASSERT_TRUE(shipped.ok());
  std::vector<TelnetEntry> reachable;
  std::vector<std::string> unreachable;
  for (TelnetEntry& entry : DecodeTelnetFile(*shipped).entries) {
    if (entry.port == "0")
      unreachable.push_back(entry.name);
    else
      reachable.push_back(std::move(entry));
  }
  EXPECT_EQ(unreachable, (std::vector<std::string>{"IW2NOO-1", "IZ5MMH-3"}));
  ASSERT_EQ(reachable.size(), 673u);
  EXPECT_EQ(directory.Entries(), reachable);

  // The host longer than its field is shown and reached in full.
  std::size_t w9yb = 0;
  while (w9yb < directory.row_count() && directory.row(w9yb).name != "W9YB") ++w9yb;
  ASSERT_LT(w9yb, directory.row_count());
  EXPECT_EQ(directory.CellText(w9yb, TelnetColumn::kAddress), "w9yb-dx.student-orgs.purdue.edu");
}

TEST(NodeListConversion, ReadsTheQuotedListAndItsVersionLine) {
  const std::string dat =
      "\"VE7CC-1\",\"ve7cc.net\",\"23\",\"CC Cluster\"\r\n"
      "\"A-VERY-LONG-NODE-NAME\",\"dx.example.org\",\"7300\",\"AR-Cluster\"\r\n"
      "\"N0DE\",\"10.0.0.1\",\"65536\",\"DX Spider\"\r\n"
      "\"N1LONG\",\"cluster.a-rather-long-domain.example\",\"23\",\"DX Spider\"\r\n"
      "\"W9YB\",\"w9yb-dx.student-orgs.purdue.edu\",\"23\",\"CC Cluster\"\r\n"
      "\"VERSION\",\"20.22.03.17\",\"\",\"\"\r\n";
  Result<NodeListConversion> list = ReadNodeList(dat);
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->nodes.size(), 3u);
  EXPECT_EQ(list->nodes[0].type, 'C');
  EXPECT_EQ(list->nodes[1].name, "A-VERY-LON");
  EXPECT_EQ(list->nodes[1].type, 'A');
  // A long host is kept only where the directory restores its full name.
  EXPECT_EQ(list->nodes[2].name, "W9YB");
  EXPECT_EQ(list->notes.size(), 2u);
}

TEST(NodeListConversion, SoftwareNamesGiveTheirLetters) {
  EXPECT_EQ(NodeTypeOfSoftware("DX Spider"), 'S');
  EXPECT_EQ(NodeTypeOfSoftware("dxspider"), 'S');
  EXPECT_EQ(NodeTypeOfSoftware("DxNet"), 'N');
  EXPECT_EQ(NodeTypeOfSoftware("CLX"), 'X');
  EXPECT_EQ(NodeTypeOfSoftware("WinCluster"), ' ');
}

}  // namespace
}  // namespace brilox
