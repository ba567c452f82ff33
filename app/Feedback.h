// The working feedback that commands give: the busy indicator shown while
// they run, one indicator step per processed row, and a sound at the start
// and at the end picked by the clicked button's Tag.
#pragma once

#include "app/BusyIndicator.h"
#include "app/FeedbackSounds.h"

#include <QStringList>

namespace quillora {

class Feedback {
 public:
  // Sounds are looked up in soundFolders, in order.
  Feedback(BusyIndicator& indicator, SoundPlayer& player, QStringList soundFolders);

  // Shows the indicator when the window next handles events, then plays
  // the start sound. An unplayable sound file throws Error and leaves the
  // indicator to be shown.
  void StartFeedback(int tag);
  // Hides the indicator, then plays the end sound.
  void EndFeedback(int tag);
  void StepBusyIndicator();
  void PlayFeedbackSound(int tag, SoundKind kind);

 private:
  BusyIndicator& indicator_;
  SoundPlayer& player_;
  QStringList soundFolders_;
};

}  // namespace quillora
