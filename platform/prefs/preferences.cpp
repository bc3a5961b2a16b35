/*
 * Puts one process-wide PreferenceStore behind static functions. Reads are answered from the
 * entries the store holds in memory, while writes raise the change counter and then go to the
 * store, which commits at once or at the frame's end. Open hooks that commit into the frame loop,
 * and Close makes a last commit before it unhooks and destroys the store.
 */
#include "platform/prefs/preferences.h"

#include <memory>

#include "platform/log/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/prefs/durable_storage.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/quoted.h"

namespace engine {
namespace {

// At the end of a session a lock held by another program is worth a longer wait.
constexpr int kQuitLockWaitMilliseconds = 2000;

std::unique_ptr<PreferenceStore>& Store() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::string& LastOpenFailure() {
  static std::string failure;
  return failure;
}

std::uint64_t& Changes() {
  // Starts at 1, so a reader whose remembered count begins at 0 sees a change on its first
  // comparison.
  static std::uint64_t changes = 1;
  return changes;
}

// Writes to a closed store must not vanish without a trace.
PreferenceStore* StoreForWriting() {
  if (!Store())
    Log::Error("preferences are not open");
  return Store().get();
}

}  // namespace

bool Preferences::Open(const std::string& path) {
  // Changes still waiting in the previous store must be written before its file may be opened
  // again.
  Close();
  ++Changes();
  LastOpenFailure().clear();
  Store() = PreferenceStore::Open(path, LastOpenFailure());
  if (!Store()) {
    Log::Error("could not open preferences " + Quoted(path) + ": " + LastOpenFailure());
    return false;
  }
  // The address of the static pointer is the handler's key; it stays the same across stores, so
  // Close can remove by it.
  FrameLoop::onFrameEnded.Add(&Store(), [] { CommitPending(); });
  return true;
}

std::string Preferences::OpenFailure() {
  return LastOpenFailure();
}

void Preferences::Close() {
  if (!Store())
    return;
  ++Changes();
  // Must come before the reset, since waiting changes live only in the store.
  CommitBeforeQuit();
  FrameLoop::onFrameEnded.Remove(&Store());
  Store().reset();
}

bool Preferences::IsOpen() {
  return Store() != nullptr;
}

std::string Preferences::Path() {
  return Store() ? Store()->Path() : std::string();
}

std::string Preferences::SaveProblem() {
  if (Store() && !Store()->SaveProblem().empty())
    return Store()->SaveProblem();
  if (const std::string& cause = DurableStorageProblem(); !cause.empty())
    return "progress cannot be saved in the browser's storage (" + cause +
           "); this session's progress will be lost";
  return {};
}

std::string Preferences::SaveProblemCause() {
  if (Store() && !Store()->SaveProblemCause().empty())
    return Store()->SaveProblemCause();
  return DurableStorageProblem();
}

bool Preferences::HasKey(std::string_view key) {
  return Store() && Store()->Has(key);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  if (!Store())
    return defaultValue;
  // A stored 0 comes back as 0; only an absent or unreadable value gives the default.
  return Store()->Get(key).value_or(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value, Commit commit) {
  ++Changes();
  if (PreferenceStore* store = StoreForWriting())
    store->Set(key, value, commit);
}

void Preferences::DeleteKey(std::string_view key) {
  ++Changes();
  if (PreferenceStore* store = StoreForWriting())
    store->Delete(key);
}

void Preferences::DeleteAll() {
  ++Changes();
  if (PreferenceStore* store = StoreForWriting())
    store->DeleteAll();
}

std::uint64_t Preferences::changes() {
  return Changes();
}

void Preferences::CommitPending() {
  if (Store())
    Store()->CommitPending(Store()->LockWaitMilliseconds());
}

bool Preferences::CommitBeforeQuit() {
  // Also false when no store is open.
  return Store() && Store()->CommitPending(kQuitLockWaitMilliseconds);
}

}  // namespace engine
