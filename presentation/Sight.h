// Whether anyone can see the play under way. An auto-played play never draws a frame, so the
// effects that only show (floating scores, bursts) are not made there, and those that pace the
// play (mission flights, bolts, clips that let the board go) keep their timing but skip placing
// their pictures each frame. No rule reads a shown effect; a burst leaves a stand-in that takes
// its numbers from the visual stream (the board's shake draws from it too), so a play goes
// exactly the same seen or unseen.
#pragma once

namespace presentation {

class Sight {
 public:
  static bool Seen() { return seen_; }

  // Unseen while it lives (one auto-played play), then as before.
  class Unseen {
   public:
    Unseen() : was_(seen_) { seen_ = false; }
    ~Unseen() { seen_ = was_; }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;

   private:
    bool was_;
  };

 private:
  static inline bool seen_ = true;
};

}  // namespace presentation
