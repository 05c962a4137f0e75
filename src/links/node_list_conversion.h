// TELNET.DAT made from a published list of DX cluster nodes: DXCLUSTERS.DAT
// ("CALL","host","port","software" lines and a closing "VERSION" line) or
// the same list as CSV with a header line (call,host,port,software,...).
//
// The records are the node directory's (links/telnet_directory_file.h).
// A host longer than the address field is stored cut when the directory knows
// its full name (FullAddress) and left out otherwise, since cut it would name
// another host; nodes at the placeholder address 0.0.0.0, at an address that
// is no host name (letters, digits, "-", "_", with a "." or ":") or with a
// port that is no number from 1 to 65535 are left out too; a name is cut to 10
// characters.  At most 1000 nodes, the directory's capacity.
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "links/telnet_directory_file.h"
#include "platform/result.h"

namespace brilox {

struct ClusterNode {
  std::string name;
  std::string address;
  std::string port;
  char type = ' ';
};

// The software letter of a list's software text: "AR-Cluster" A, "CC Cluster"
// C, "DxNet" N, "DX Spider" S, "CLX" X (any letter case, blanks and hyphens
// ignored); a blank for the others.
char NodeTypeOfSoftware(std::string_view software);

struct NodeListConversion {
  std::vector<ClusterNode> nodes;
  std::vector<std::string> notes;  // nodes left out and why
};

// Refuses a list that gives no usable node.
Result<NodeListConversion> ReadNodeList(std::string_view text);

// The whole TELNET.DAT of a list.
Result<std::string> ConvertNodeList(std::string_view text);

}  // namespace brilox
