#pragma once

#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncTexture.h"

namespace Quarn::Sample {

/// What things are made of.
enum class Finish {
    Concrete,
    Plaster,
    Brick,
    Timber,
    Glass,
    DarkMetal,
    Steel,
    Carpet,
    Stone,
    Paving,
    Grass,
    Leaves,
    YoungLeaves,
    Bark,
    Laminate,
    BlueFabric,
    OchreFabric,
    Screen,
    SolarCell,
    Asphalt,
    RoadMarking,
    RedPaint,
    SilverPaint,
    BluePaint,
    WhitePaint,
    Rubber,
    Lamp,
};

/// A material with the textures that it uses. Texture coordinates are in metres.
struct FinishItems {
    SyncMaterial material;
    std::vector<SyncTexture> textures;
};

std::string NameOf(Finish finish);
FinishItems MakeFinish(Finish finish);

/// A number from 0 to 1 that looks random but depends on its arguments alone.
float Scatter(int a, int b = 0, int c = 0);

} // namespace Quarn::Sample
