// Requests to the stand-in services as a client could send them: the fuzzed
// bytes go raw over a loopback connection to a server running in-process,
// with its control requests off, a file for each data service and the
// answers of the services with paths of their own. The server answers or
// closes, never serves a file outside its data folder (plain, or in Base64 as
// the data-file service sends files), and stays up. The proxy's reading of an
// account (Basic and NTLM) gets the same bytes directly, as forwarding could
// reach any port of the machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "services/Base64.h"
#include "services/IntradayFiles.h"
#include "services/KLineFiles.h"
#include "services/ProxyAuth.h"
#include "services/PieceFiles.h"
#include "services/StandInServer.h"
#include "services/TableFiles.h"
#include "services/XmlDocuments.h"

namespace {

using namespace Qn::Services;

const std::string kSecret = "outside the data folder";
// Whole groups only, so that bytes after the secret cannot change them.
const std::string kSecretBase64 = Base64Encode(kSecret.substr(0, kSecret.size() / 3 * 3));
const std::string kServed = "000001,1.0234\r\n";
constexpr auto kQuiet = std::chrono::milliseconds(50);
constexpr auto kAnswerCeiling = std::chrono::milliseconds(5000);

struct World {
  World() {
    temp.WriteFile("data/nav.csv", kServed);
    temp.WriteFile("secret.txt", kSecret);
    std::filesystem::create_symlink(temp.Linux("secret.txt"), temp.Linux("data/link.csv"));
    const std::string data = temp.Linux("data");
    FUZZ_CHECK(WriteKLineFile(data, 1000001, 5, {{20240102, 1, 1, 1, 1, 1, 1, 1}}) &&
                   WriteXmlDocument(data, 101, 1, "<!-- 3 --><a/>") && WriteIntradayIndex(data, 1000001, {20240102}) &&
                   WritePieceFile(data, 1, 1000,
                                  EncodePieceFile({5, kKeyIndexPiece, 6, 7}, {{'I', 4}}, PieceInteger(1, 4))) &&
                   WriteIndicatorList(data, {{30000042, 1000, 1}}),
               "the data services' files cannot be written");
    FUZZ_CHECK(server.Start() != 0, "the stand-in does not start");
    Script();
  }

  // What the services with paths of their own answer from; a reset forgets it.
  void Script() {
    server.Quotes().Publish(1, {1, 3, {1, 0, -300}}, 20240102, 93000);
    server.Quotes().Publish(2, {2, 3, {1, 70000, -300, 5, 0, 0}}, 20240102, 93005);
    server.SecurityBlocks().SetBlock(1000001, 1, std::string(8, 'r'));
  }

  TempFolder temp;
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}, false}};
};

// Reads what arrives until nothing more comes within the wait; true when
// the connection ended (closed or reset).
bool ReadQuiet(int connection, std::chrono::milliseconds wait, std::string& answer) {
  pollfd ready{connection, POLLIN, 0};
  char piece[4096];
  while (poll(&ready, 1, static_cast<int>(wait.count())) > 0) {
    const ssize_t got = recv(connection, piece, sizeof piece, 0);
    if (got <= 0)
      return true;
    answer.append(piece, static_cast<size_t>(got));
  }
  return false;
}

// Sends the bytes on a new connection and reads the answer. The request
// ends once the server is quiet for the wait (it writes nothing to a
// half-closed connection); then it must close the connection in time.
bool Exchange(int port, std::string_view request, std::chrono::milliseconds quiet, std::string& answer) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  FUZZ_CHECK(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
             "the stand-in takes no connection");
  send(connection, request.data(), request.size(), MSG_NOSIGNAL);
  bool ended = ReadQuiet(connection, quiet, answer);
  if (!ended) {
    shutdown(connection, SHUT_WR);
    ended = ReadQuiet(connection, kAnswerCeiling, answer);
  }
  close(connection);
  return ended;
}

// Whether a file of the data folder is served, waiting for the whole answer.
bool ServesAFile(int port) {
  std::string answer;
  const char* fetch = "GET /nav.csv HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  return Exchange(port, fetch, kAnswerCeiling, answer) && answer.starts_with("HTTP/1.1 200") &&
         answer.ends_with(kServed);
}

void CheckProxyChallenge(const std::string& authorization) {
  for (const ProxyAuth scheme : {ProxyAuth::kBasic, ProxyAuth::kNtlm}) {
    const ProxyAccount account{scheme, "corp\\ann", "s3cret"};
    const auto challenge = ProxyChallenge(account, authorization);
    if (challenge)
      FUZZ_CHECK(challenge->rfind(scheme == ProxyAuth::kBasic ? "Basic" : "NTLM", 0) == 0,
                 "a challenge of another scheme");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  // A new server's first answer is slow, and one that comes after the quiet
  // wait is lost (the half-closed connection ends it), so it is not an input's.
  static const bool warm = ServesAFile(world.server.Port());
  FUZZ_CHECK(warm, "the stand-in does not serve");
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  std::string answer;
  FUZZ_CHECK(Exchange(world.server.Port(), request, kQuiet, answer), "the stand-in neither answered nor closed");
  FUZZ_CHECK(answer.find(kSecret) == std::string::npos && answer.find(kSecretBase64) == std::string::npos,
             "the stand-in served a file outside its data folder");
  world.server.Reset();
  world.Script();

  FUZZ_CHECK(ServesAFile(world.server.Port()), "the stand-in stopped serving");

  CheckProxyChallenge(std::string(request));
  return 0;
}
