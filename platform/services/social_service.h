#pragma once

namespace engine {

// The game ships without an online social platform, so the service only ever runs offline.
class SocialService {
 public:
  static void Initialize();
  static bool IsOnline() { return false; }
};

}  // namespace engine
