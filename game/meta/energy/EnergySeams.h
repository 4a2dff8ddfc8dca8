#pragma once

#include <functional>

// The energy rules behind the grant path (rewards, purchases, chests) and
// the game scene's energy seam (restarts, the way home, the energy dialog).
namespace EnergySeams {
void Install();
// Restores the defaults (tests).
void Uninstall();
// Opens the energy dialog; closed(true) once energy was bought in it.
void OpenDialog(std::function<void(bool bought)> closed, std::function<void()> goldNotEnough = {});
} // namespace EnergySeams
