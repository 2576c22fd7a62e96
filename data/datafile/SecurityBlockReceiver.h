#pragma once
// Where a shared file's blocks go (DataFileDivid::Parse2Security). The
// securities layer installs the receiver that finds the security of an id
// and parses the block into its data kind; while none is installed, as
// before the quote store exists, every block is skipped.
#include <cstdint>

#include "data/datafile/DataFileKinds.h"

namespace Qn::Data {

class SecurityBlockReceiver {
 public:
  virtual ~SecurityBlockReceiver() = default;
  // One block: `count` records of the kind, `bytes` long, for the security of
  // the id. A receiver skips an id that names no security.
  virtual void ReceiveBlock(int32_t securityId, tag_DataFile_type kind, unsigned char* records, int32_t count,
                            int32_t bytes) = 0;
};

// The process-wide receiver; null when none is installed. The installer owns
// it and takes it out (null) before destroying it.
SecurityBlockReceiver* GetSecurityBlockReceiver();
void SetSecurityBlockReceiver(SecurityBlockReceiver* receiver);

}  // namespace Qn::Data
