/*
 * Holds the installed receiver in one atomic pointer, so threads may read it while another
 * replaces it; ownership stays outside.
 */
#include "data/datafile/SecurityBlockReceiver.h"

#include <atomic>

namespace Qn::Data {

namespace {

std::atomic<SecurityBlockReceiver*> g_receiver{nullptr};

}  // namespace

SecurityBlockReceiver* GetSecurityBlockReceiver() { return g_receiver.load(); }

void SetSecurityBlockReceiver(SecurityBlockReceiver* receiver) { g_receiver.store(receiver); }

}  // namespace Qn::Data
