/*
 * Plays the game scene through simulated taps and checks which sounds reach a recording sink,
 * covering the sound switch and the difference between a refused tap, a purchase and a plain tap.
 * Start installs the recorder before loading the scene, so the menu's music start is already on
 * record when a test begins. Taps travel through the input queue and world steps rather than by
 * calling buttons directly. Restart installs a recorder again, so counts taken after it leave out
 * the earlier session.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/base/wallet.h"
#include "game/economy/incremental_button.h"
#include "game/feel/game_sound.h"
#include "game/feel/sound_preference.h"
#include "game/feel/sound_toggle.h"
#include "game/flow/game_manager.h"
#include "game/screens/main_menu_view.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "support/game_stage.h"
#include "support/recording_audio_sink.h"

namespace {

using Call = testsupport::RecordingAudioSink::Call;
using game::GameSound;

constexpr int kMusic = static_cast<int>(GameSound::MUSIC);

// The real game scene on the main menu, its sounds going to a recorder.
class SoundSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::GameStage::SetTutorialsDone();
    Start();
  }
  void TearDown() override { engine::Audio::Shutdown(); }

  void Start() {
    // Restart calls this with the earlier audio setup still running, so that is shut down before a
    // recorder goes in again.
    engine::Audio::Shutdown();
    sink = &testsupport::RecordingAudioSink::Install();
    stage.LoadGame();
    stage.world.RunGameSeconds(1);  // the menu has faded in and takes taps
  }

  // What a player does after closing the game and opening it again.
  void Restart() {
    // Reopening the same file means the switch's state after a restart has to come from what was
    // stored, not from memory.
    engine::Preferences::Close();
    engine::Preferences::Open(stage.save.File("prefs.sqlite"));
    Start();
  }

  void Tap(engine::Button& button) {
    const engine::Vector2 at =
        static_cast<engine::RectTransform*>(button.transform())->ScreenRect().center();
    // Press and release are handled in separate steps, so the button sees a down and then an up at
    // the same point.
    engine::Input::QueuePointerDown(at);
    stage.world.Step();
    engine::Input::QueuePointerUp(at);
    stage.world.Step();
  }

  game::SoundToggle& Switch() { return *stage.world.scene().FindObjectOfType<game::SoundToggle>(); }
  engine::Button& SwitchButton() { return *Switch().gameObject()->GetComponent<engine::Button>(); }
  int Sounding() const {
    int count = 0;
    for (const auto& entry : sink->entries)
      count += entry.call == Call::PLAY || entry.call == Call::START_MUSIC;
    return count;
  }

  testsupport::GameStage stage;
  testsupport::RecordingAudioSink* sink = nullptr;
};

std::map<std::string, int> Progress() {
  std::map<std::string, int> values;
  // The fallback of -7 keeps a key that was never stored apart from one stored as 0, so a stray
  // write of 0 shows up as well.
  for (const char* key :
       {"Level", "SoftCurrency", "HardCurrency", "SoftCurrencyTuto", "HardCurrencyTuto"})
    values[key] = engine::Preferences::GetInt(key, -7);
  return values;
}

TEST_F(SoundSwitchTest, TheSwitchSilencesEverythingUnderItsOwnKeyAndStaysOffAfterARestart) {
  EXPECT_EQ(Switch().m_Label->text(), "SOUND ON");
  EXPECT_EQ(sink->Count(Call::START_MUSIC, kMusic), 1);
  const std::map<std::string, int> progress = Progress();

  Tap(SwitchButton());
  EXPECT_EQ(engine::Preferences::GetInt(game::SoundPreference::c_SoundMutedKey, 0), 1);
  EXPECT_EQ(Switch().m_Label->text(), "SOUND OFF");
  EXPECT_TRUE(engine::Audio::IsMuted());
  EXPECT_EQ(sink->Count(Call::STOP_ALL, -1), 1);
  EXPECT_EQ(Progress(), progress) << "the saved progress is not the switch's to touch";

  Restart();
  EXPECT_TRUE(engine::Audio::IsMuted());
  EXPECT_EQ(Switch().m_Label->text(), "SOUND OFF");
  Tap(*stage.world.scene().FindObjectOfType<game::IncrementalButton>()->m_Button);
  stage.world.RunGameSeconds(3);
  EXPECT_EQ(Sounding(), 0);

  Tap(SwitchButton());
  EXPECT_EQ(engine::Preferences::GetInt(game::SoundPreference::c_SoundMutedKey, 0), 0);
  EXPECT_EQ(Switch().m_Label->text(), "SOUND ON");
  // This start is the only one on the recorder installed by Restart, because that session began
  // muted.
  EXPECT_EQ(sink->Count(Call::START_MUSIC, kMusic), 1) << "the music comes back";
}

TEST_F(SoundSwitchTest, ATapOnAnUpgradeOutOfReachIsRefusedAndOneWithinReachIsBought) {
  game::IncrementalButton& upgrade =
      *stage.world.scene().FindObjectOfType<game::IncrementalButton>();
  // Emptying the wallet puts a price above zero out of reach; the step that follows lets the
  // button turn non-interactable before it is tapped.
  game::Wallet::SpendHardCurrency(game::SaveManager::Instance()->GetHardCurrency());
  stage.world.Step();
  ASSERT_FALSE(upgrade.m_Button->interactable());
  Tap(*upgrade.m_Button);
  EXPECT_EQ(sink->Count(Call::PLAY, static_cast<int>(GameSound::REFUSED_TAP)), 1);
  EXPECT_EQ(sink->Count(Call::PLAY, static_cast<int>(GameSound::PURCHASE)), 0);

  game::Wallet::EarnHardCurrency(10000);
  stage.world.Step();
  Tap(*upgrade.m_Button);
  EXPECT_EQ(sink->Count(Call::PLAY, static_cast<int>(GameSound::PURCHASE)), 1);
  EXPECT_EQ(sink->Count(Call::PLAY, static_cast<int>(GameSound::BUTTON_TAP)), 0)
      << "the purchase's chime stands for the tap";
  Tap(*game::MainMenuView::Instance()->gameObject()->GetComponentInChildren<engine::Button>());
  EXPECT_EQ(sink->Count(Call::PLAY, static_cast<int>(GameSound::BUTTON_TAP)), 1);
  EXPECT_EQ(sink->Count(Call::PLAY, static_cast<int>(GameSound::REFUSED_TAP)), 1);
}

}  // namespace
