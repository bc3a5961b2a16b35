#pragma once

#include <chrono>
#include <optional>

#include "app/autoplay_report.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace engine {
class Button;
}

namespace game {
class FSMManager;
}

namespace app {

// Plays level attempts through the interface the way a player would: it only taps
// buttons, by pointer events at their on-screen rectangles. It buys every upgrade it can
// afford (the heal only while the army is wounded, which is the heal's own rule), starts
// the level, picks the left bonus once it can be tapped, and continues after each result.
class AutoplayPlayer {
 public:
  explicit AutoplayPlayer(int attempts) : m_Attempts(attempts) {}

  // Called after every frame; queues the taps for the next ones. False once every attempt
  // has ended (the last result screen stays up).
  bool AfterFrame();
  // True when an attempt has run far longer than any level can last.
  bool IsStuck() const;
  // IsStuck, said on stderr: a stuck run ends with no report.
  bool GiveUpWhenStuck() const;
  AutoplayReport& report() { return m_Report; }
  // The report with the frames run and the wall time since the player was made.
  AutoplayReport& FinalReport(long long frames);

 private:
  void BeginAttempt();
  void FinishAttempt(bool success);
  void Decide();
  void WatchCoinShop();
  bool TapUpgrade();
  bool TapIfUsable(engine::Button* button);

  int m_Attempts;
  AutoplayReport m_Report;
  std::chrono::steady_clock::time_point m_Made = std::chrono::steady_clock::now();
  engine::Ref<game::FSMManager> m_AttemptScene;
  std::optional<AttemptReport> m_Current;
  bool m_Ended = false;
  bool m_SawGame = false;
  double m_AttemptStart = 0;
  int m_AttemptFrames = 0;
  std::optional<engine::Vector2> m_PendingUp;
  int m_Cooldown = 0;
};

}  // namespace app
