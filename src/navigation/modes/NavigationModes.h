#pragma once

/// The actions that take the viewer from whichever navigation mode it is in to another. A mode's own objects are a
/// group of the `SceneLoader`, registered under its name in `ModeScenes`.
namespace Quarn::NavigationModes {

void EnterOrbit();
void EnterWalk();
/// Opens the cards from which a way of placing the model is chosen.
void OfferAR();
void EnterVR();

} // namespace Quarn::NavigationModes
