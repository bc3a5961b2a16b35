/*
 * Subscribes to a manager's refresh event on construction and appends the arguments of each raise
 * to a public list, in order of arrival, until its destructor unsubscribes. The manager must
 * outlive it.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "game/economy/incremental_manager.h"

namespace testsupport {

// Every raise of the upgrade manager's refresh event while alive.
class RefreshRecorder {
 public:
  using Raise = std::tuple<std::string, int, bool>;

  explicit RefreshRecorder(game::IncrementalManager& manager) : m_Manager(manager) {
    m_Manager.onRefreshIncremental.Add(this, &RefreshRecorder::OnRefresh);
  }
  ~RefreshRecorder() { m_Manager.onRefreshIncremental.Remove(this, &RefreshRecorder::OnRefresh); }
  // The subscription is made with this object's address; a copy would never have subscribed.
  RefreshRecorder(const RefreshRecorder&) = delete;
  RefreshRecorder& operator=(const RefreshRecorder&) = delete;

  std::vector<Raise> raises;

 private:
  void OnRefresh(const std::string& key, int step, bool unlocked) {
    raises.emplace_back(key, step, unlocked);
  }
  game::IncrementalManager& m_Manager;
};

}  // namespace testsupport
