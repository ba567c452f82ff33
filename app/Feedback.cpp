/*
 * Forwards each command's feedback to the busy indicator and the sound player. The indicator
 * changes before the sound is looked up, so a sound that throws still leaves it shown or hidden as
 * asked.
 */
#include "app/Feedback.h"

#include <utility>

namespace quillora {

Feedback::Feedback(BusyIndicator& indicator, SoundPlayer& player, QStringList soundFolders)
    : indicator_(indicator), player_(player), soundFolders_(std::move(soundFolders)) {}

void Feedback::StartFeedback(int tag) {
  indicator_.showSoon();
  PlayFeedbackSound(tag, SoundKind::Start);
}

void Feedback::EndFeedback(int tag) {
  indicator_.hideNow();
  PlayFeedbackSound(tag, SoundKind::End);
}

void Feedback::StepBusyIndicator() { indicator_.step(); }

void Feedback::PlayFeedbackSound(int tag, SoundKind kind) {
  quillora::PlayFeedbackSound(player_, soundFolders_, kind, tag);
}

}  // namespace quillora
