/*
 * Passes each click of a button on as an event carrying the orbit type given at construction.
 */
#include "navigation/orbit/OrbitButtonItem.h"

#include "engine/widgets/controls/Button.h"

namespace Quarn {

OrbitButtonItem::OrbitButtonItem(Button& button, OrbitType orbitType)
    : m_ButtonControl(button),
      m_OrbitType(orbitType),
      m_Clicked(button.clicked.Subscribe([this] { orbitButtonClicked.Raise(m_OrbitType); })) {}

} // namespace Quarn
