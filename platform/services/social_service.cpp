/*
 * Logs that the service is offline and does nothing else.
 */
#include "platform/services/social_service.h"

#include "platform/log/log.h"

namespace engine {

void SocialService::Initialize() {
  Log::Info("social service offline");
}

}  // namespace engine
