/*
 * Copies each delivered block, with its ids, count and raw bytes, into a vector in arrival order,
 * so a test can compare deliveries after the sender's buffer is gone.
 */
#pragma once
// A SecurityBlockReceiver that keeps what it receives, installed for its
// lifetime.
#include <cstdint>
#include <string>
#include <vector>

#include "data/datafile/SecurityBlockReceiver.h"

class RecordingReceiver : public Qn::Data::SecurityBlockReceiver {
 public:
  struct Block {
    int32_t securityId;
    int32_t kind;
    int32_t count;
    std::string bytes;
  };
  RecordingReceiver() { Qn::Data::SetSecurityBlockReceiver(this); }
  ~RecordingReceiver() override { Qn::Data::SetSecurityBlockReceiver(nullptr); }

  void ReceiveBlock(int32_t securityId, Qn::Data::tag_DataFile_type kind, unsigned char* records, int32_t count,
                    int32_t bytes) override {
    // The string's length is `bytes`, not `count`, so zero bytes inside a record are kept.
    blocks.push_back({securityId, kind, count, std::string(reinterpret_cast<const char*>(records), bytes)});
  }
  std::vector<Block> blocks;
};
