/*
 * Keeps no playback state of its own: Update polls the ad network and mirrors it, touching the
 * ring and the seconds only while a video plays.
 */
#include "game/services/SponsoredVideoOverlay.h"

#include <cmath>
#include <string>

#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalServices.h"

namespace game {

LocalAdNetwork* SponsoredVideoOverlay::Network() { return LocalServices::Ads(); }

void SponsoredVideoOverlay::Update() {
  auto* net = Network();
  bool on = net && net->playing();
  auto* root = _root.Get();
  if (root && root->activeSelf() != on) root->SetActive(on);
  if (!on) return;
  float length = net->length();
  // A zero length shows an empty ring instead of dividing by zero; 7.5 s left of 30 fills 0.25.
  if (auto* ring = _ring.Get()) ring->SetFillAmount(length > 0.f ? net->remaining() / length : 0.f);
  // Rounded up, so 4.2 s left reads 5.
  if (auto* s = _seconds.Get()) s->SetText(std::to_string(static_cast<int>(std::ceil(net->remaining()))));
}

void SponsoredVideoOverlay::ClickClose() {
  if (auto* net = Network()) net->Close();
  Update();
}

}  // namespace game
