/*
 * Models the families of the sample building from boxes, beams, tubes and crowns, with sizes in
 * metres and y pointing up. Functions build the families that need loops, parameters or child
 * objects; the Catalog constructor calls them and writes the simpler ones in place. Coordinates
 * are local to a family, with the origin at the floor or, for hanging things, at the ceiling.
 * Mirrored parts come from loops over a side of -1 and 1, which multiplies x or z.
 */
#include "sample_building/Catalog.h"

namespace Quarn::Sample {
namespace {

using enum Finish;

Solid DoorFrame(float width, float height, float depth) {
    constexpr float k_Bar = 0.05f;
    Solid frame;
    // The posts stop where the head bar begins, so the parts meet without overlapping. For a door
    // 1 wide and 2.2 high they fill x from 0.45 to 0.5 on both sides up to 2.15, and the bar fills
    // the rest. With side 1 the first corner has the larger x, so Box has to take its corners in
    // either order.
    for (const float side : {-1.0f, 1.0f})
        frame.Box(DarkMetal, {side * width / 2, 0, -depth}, {side * (width / 2 - k_Bar), height - k_Bar, depth});
    return frame.Box(DarkMetal, {-width / 2, height - k_Bar, -depth}, {width / 2, height, depth});
}

Family Door() {
    // The leaf's origin is its edge at x = -0.45, not its middle, so turning the child about its
    // origin would swing it like a door on a hinge. Its 0.9 of width just fits between the posts.
    // The handle is a sibling placed in the family's coordinates, not the leaf's: it would stay
    // behind if the leaf alone were moved.
    return {{"Doors", "Single Flush Door"},
            DoorFrame(k_DoorWidth, k_DoorHeight, 0.08f),
            {{"Leaf", {-0.45f, 0, 0}, Solid().Box(Timber, {0, 0.01f, -0.02f}, {0.9f, k_DoorHeight - 0.05f, 0.02f})},
             {"Handle", {0.33f, 1.05f, 0}, Solid().Box(Steel, {-0.07f, -0.012f, -0.06f}, {0.07f, 0.012f, 0.06f})}}};
}

Family EntranceDoor(float height) {
    Family door{{"Doors", "Glazed Double Door"}, DoorFrame(k_EntranceWidth, height, 0.08f)};
    for (const float side : {-1.0f, 1.0f}) {
        // Both leaves have their origin in the middle, where they meet, and reach outward by 3 / 2
        // - 0.05 = 1.45 to the posts. The pull bars stand 0.12 from the meeting line and stick out
        // on both faces, from z = -0.08 to 0.08.
        door.children.push_back({side < 0 ? "Left Leaf" : "Right Leaf", Vec3(0),
                                 Solid()
                                     .Box(Glass, {0, 0, -0.01f}, {side * (k_EntranceWidth / 2 - 0.05f), height, 0.01f})
                                     .Box(DarkMetal, {0, 0, -0.03f}, {side * 0.04f, height - 0.05f, 0.03f})
                                     .Box(Steel, {side * 0.12f, 0.7f, -0.08f}, {side * 0.15f, 1.7f, 0.08f})});
    }
    return door;
}

Family Desk() {
    // The top is 1.6 wide, as the family's name says, and its underside at 0.72 is where the side
    // panels end. Change one height and the other has to follow.
    Solid desk = Solid().Box(Laminate, {-0.8f, 0.72f, -0.39f}, {0.8f, 0.75f, 0.39f});
    for (const float side : {-1.0f, 1.0f})
        desk.Box(Timber, {side * 0.78f, 0, -0.35f}, {side * 0.74f, 0.72f, 0.35f});
    // The monitor has its own origin at the foot of its stand and is placed at y = 0.75, the
    // surface of the desk. Its last box is a flat slab in front of the screen: z from -0.42 to
    // -0.28 becomes -0.22 to -0.08 on the desk, well inside the front edge at -0.39.
    const Solid monitor = Solid()
                              .Box(Screen, {-0.3f, 0.13f, -0.02f}, {0.3f, 0.48f, 0})
                              .Box(Steel, {-0.03f, 0, 0}, {0.03f, 0.3f, 0.02f})
                              .Box(Steel, {-0.11f, 0, -0.08f}, {0.11f, 0.01f, 0.08f})
                              .Box(DarkMetal, {-0.2f, 0, -0.42f}, {0.2f, 0.015f, -0.28f});
    return {{"Furniture", "Workstation 1600"}, desk, {{"Monitor", {0, 0.75f, 0.2f}, monitor}}};
}

Family Chair() {
    // The back leans away from the sitter, from z = 0.23 at its foot to 0.3 at the top, which
    // makes -Z the front. The steel post ends at 0.42, the underside of the seat, and the two last
    // beams cross below it as feet.
    return {{"Furniture", "Task Chair"},
            Solid()
                .Box(BlueFabric, {-0.24f, 0.42f, -0.24f}, {0.24f, 0.49f, 0.22f})
                .Beam(BlueFabric, {0, 0.55f, 0.23f}, {0, 1.02f, 0.3f}, 0.44f, 0.05f)
                .Box(DarkMetal, {-0.28f, 0.45f, -0.1f}, {-0.25f, 0.66f, 0.18f})
                .Box(DarkMetal, {0.25f, 0.45f, -0.1f}, {0.28f, 0.66f, 0.18f})
                .Box(DarkMetal, {-0.03f, 0.4f, 0.22f}, {0.03f, 0.7f, 0.29f})
                .Tube(Steel, {0, 0.05f, 0}, {0, 0.42f, 0}, 0.025f, 6)
                .Beam(DarkMetal, {-0.22f, 0.03f, -0.22f}, {0.22f, 0.03f, 0.22f}, 0.04f, 0.05f)
                .Beam(DarkMetal, {0.22f, 0.03f, -0.22f}, {-0.22f, 0.03f, 0.22f}, 0.04f, 0.05f)};
}

Family Sofa() {
    // Seat and back float 0.14 above the floor; the timber sides added below reach down to 0 and
    // carry them. The sides lie outside the cushions, so the whole is 1.82 wide.
    Solid sofa = Solid()
                     .Box(OchreFabric, {-0.85f, 0.14f, -0.42f}, {0.85f, 0.44f, 0.24f})
                     .Box(OchreFabric, {-0.85f, 0.14f, 0.24f}, {0.85f, 0.8f, 0.42f});
    for (const float side : {-1.0f, 1.0f})
        sofa.Box(Timber, {side * 0.85f, 0, -0.42f}, {side * 0.91f, 0.6f, 0.42f});
    return {{"Furniture", "Lounge Sofa"}, sofa};
}

Family Pendant() {
    const SyncLight bulb{.Type = SyncLightType::Point,
                         .Color = SyncColor::White,
                         .Temperature = 4000,
                         .Intensity = 800,
                         .IntensityUnit = SyncLightIntensityUnit::Lumen};
    // The origin is the ceiling, so all heights are negative. The lamp disc is slightly narrower
    // than the dark one above it, 0.42 against 0.45, which leaves a rim. The light is a child
    // without a solid, at -0.9, which is 0.36 below the lamp's underside and so clear of the
    // fixture's own geometry.
    return {{"Lighting Fixtures", "Disc Pendant", Discipline::Services},
            Solid()
                .Tube(DarkMetal, {0, -0.45f, 0}, Vec3(0), 0.01f, 4)
                .Tube(DarkMetal, {0, -0.52f, 0}, {0, -0.45f, 0}, 0.45f, 20)
                .Tube(Lamp, {0, -0.54f, 0}, {0, -0.52f, 0}, 0.42f, 20),
            {{.name = "Light Source", .position = {0, -0.9f, 0}, .light = bulb}}};
}

Family Tree(const char* name, Finish leaves, float height, float spread) {
    // Every size follows from height and spread. For a height of 8.5 the trunk is 4.675 high with
    // a radius of 0.17, and the main crown is centred at 5.95 with a vertical size of 2.55, which
    // together give 8.5 again.
    Solid tree = Solid().Tube(Bark, Vec3(0), {0, height * 0.55f, 0}, 0.02f * height, 6);
    tree.Crown(leaves, {0, height * 0.7f, 0}, {spread * 0.8f, height * 0.3f, spread * 0.8f});
    for (const float turn : {0.0f, 130.0f, 235.0f}) {
        // Three smaller crowns sit around the trunk at half the spread. The turns leave unequal
        // gaps, and turn / 2000 raises them from 0.48 to 0.545 and 0.5975 of the height, so the
        // tree looks irregular while each build gives the same shape.
        const Vec3 branch = AngleAxis(turn, k_Up) * k_Right * spread * 0.5f;
        tree.Crown(leaves, branch + k_Up * height * (0.48f + turn / 2000), Vec3(spread * 0.62f));
    }
    return {{"Planting", name}, tree};
}

Family Bench() {
    Solid bench = Solid().Box(Timber, {-1, 0.4f, -0.25f}, {1, 0.47f, 0.25f});
    // The supports end at 0.4, the underside of the seat, which overhangs them by 0.15 at both
    // ends.
    for (const float side : {-1.0f, 1.0f})
        bench.Box(Concrete, {side * 0.6f, 0, -0.22f}, {side * 0.85f, 0.4f, 0.22f});
    return {{"Site", "Park Bench"}, bench};
}

Family AirHandler() {
    Solid unit =
        Solid().Box(Steel, {-2, 0.15f, -0.9f}, {2, 1.7f, 0.9f}).Box(DarkMetal, {-1.9f, 0, -0.8f}, {1.9f, 0.15f, 0.8f});
    // Three round housings on the roof of the unit, which is at 1.7. With centres 1.2 apart and a
    // radius of 0.48 they leave gaps of 0.24; a radius above 0.6 would make them overlap.
    for (const float x : {-1.2f, 0.0f, 1.2f})
        unit.Tube(DarkMetal, {x, 1.7f, 0}, {x, 1.85f, 0}, 0.48f, 14);
    return {{"Mechanical Equipment", "Air Handling Unit", Discipline::Services}, unit};
}

/// A small hatchback, bonnet toward +X.
Family Car(const char* name, Finish paint) {
    constexpr float k_HalfLength = 2.05f;
    constexpr float k_HalfWidth = 0.88f;
    constexpr float k_WheelRadius = 0.31f;
    // The cabin is set back to give the car its direction: it ends at x = 0.75, leaving 1.3 of
    // bonnet in front, but only 0.5 behind. The bumpers add 0.04 at both ends, so the car is 4.18
    // long.
    Solid car = Solid()
                    .Box(paint, {-k_HalfLength, 0.28f, -k_HalfWidth}, {k_HalfLength, 0.95f, k_HalfWidth})
                    .Box(Screen, {-1.55f, 0.95f, -0.8f}, {0.75f, 1.4f, 0.8f})
                    .Box(paint, {-1.6f, 1.4f, -0.78f}, {0.6f, 1.47f, 0.78f})
                    .Box(DarkMetal, {-k_HalfLength - 0.04f, 0.3f, -0.85f}, {-k_HalfLength, 0.5f, 0.85f})
                    .Box(DarkMetal, {k_HalfLength, 0.3f, -0.85f}, {k_HalfLength + 0.04f, 0.5f, 0.85f});
    for (const float side : {-1.0f, 1.0f}) {
        // Lamps are put at the +X end alone. The 0.12 is added after mirroring, so z runs from
        // -0.9 to -0.66 on one side and from 0.66 to 0.9 on the other.
        car.Box(Lamp, {k_HalfLength, 0.72f, side * 0.78f - 0.12f}, {k_HalfLength + 0.02f, 0.82f, side * 0.78f + 0.12f});
        for (const float along : {-1.3f, 1.3f}) {
            // The wheel's centre is as high as its radius, so it touches the ground at y = 0.
            // Across, it runs from 0.66 to 0.9, and so shows 0.02 beyond the body's side at 0.88.
            car.Tube(Rubber, {along, k_WheelRadius, side * (k_HalfWidth - 0.22f)},
                     {along, k_WheelRadius, side * (k_HalfWidth + 0.02f)}, k_WheelRadius, 14);
        }
    }
    return {{"Entourage", name}, car};
}

} // namespace

// The clear height sets the column, mullion, fin and entrance door; the other families have fixed
// sizes. The luminaire hangs below its origin, while the diffuser also reaches 0.14 above it, into
// the space over the ceiling. The solar panel slopes up from 0.2 at the front to 0.85 at the back.
Catalog::Catalog(float clearHeight)
    : column{{"Structural Columns", "Round Column 360"},
             Solid().Tube(Concrete, Vec3(0), k_Up * clearHeight, 0.18f, 12)},
      mullion{{"Curtain Wall Mullions", "Mullion 50 x 150"},
              Solid().Box(DarkMetal, {-0.025f, 0, -0.075f}, {0.025f, clearHeight, 0.075f})},
      fin{{"Shading Devices", "Oak Fin"}, Solid().Box(Timber, {-0.06f, 0, -0.22f}, {0.06f, clearHeight, 0.22f})},
      door(Door()),
      entranceDoor(EntranceDoor(clearHeight)),
      desk(Desk()),
      chair(Chair()),
      cabinet{{"Casework", "Sideboard 1600"},
              Solid()
                  .Box(Laminate, {-0.8f, 0.08f, -0.2f}, {0.8f, 1.07f, 0.2f})
                  .Box(Timber, {-0.81f, 1.07f, -0.21f}, {0.81f, 1.1f, 0.21f})
                  .Box(DarkMetal, {-0.76f, 0, -0.16f}, {0.76f, 0.08f, 0.16f})},
      sofa(Sofa()),
      table{{"Furniture", "Coffee Table"},
            Solid()
                .Tube(Timber, {0, 0.38f, 0}, {0, 0.42f, 0}, 0.45f, 16)
                .Tube(DarkMetal, Vec3(0), {0, 0.38f, 0}, 0.12f, 8)},
      counter{{"Casework", "Reception Counter"},
              Solid()
                  .Box(Timber, {-1.4f, 0, -0.3f}, {1.4f, 1.05f, 0.3f})
                  .Box(Stone, {-1.45f, 1.05f, -0.36f}, {1.45f, 1.1f, 0.36f})},
      plant{{"Planting", "Potted Fig"},
            Solid()
                .Tube(Concrete, Vec3(0), {0, 0.5f, 0}, 0.24f, 10)
                .Tube(Bark, {0, 0.5f, 0}, {0, 1, 0}, 0.025f, 4)
                .Crown(Leaves, {0, 1.35f, 0}, {0.42f, 0.55f, 0.42f})},
      luminaire{{"Lighting Fixtures", "Linear Luminaire 2400", Discipline::Services},
                Solid()
                    .Box(Steel, {-0.06f, -0.08f, -1.2f}, {0.06f, 0, 1.2f})
                    .Box(Lamp, {-0.05f, -0.1f, -1.19f}, {0.05f, -0.08f, 1.19f})},
      pendant(Pendant()),
      diffuser{{"Air Terminals", "Round Diffuser", Discipline::Services},
               Solid().Tube(Laminate, {0, -0.2f, 0}, {0, 0.14f, 0}, 0.2f, 10)},
      airHandler(AirHandler()),
      solarPanel{{"Electrical Equipment", "Solar Array", Discipline::Services},
                 Solid()
                     .Beam(SolarCell, {0, 0.2f, -0.8f}, {0, 0.85f, 0.8f}, 5.2f, 0.04f)
                     .Box(Steel, {-2.3f, 0, 0.6f}, {-2.24f, 0.75f, 0.66f})
                     .Box(Steel, {2.24f, 0, 0.6f}, {2.3f, 0.75f, 0.66f})
                     .Box(Steel, {-2.5f, 0, -0.76f}, {2.5f, 0.19f, -0.7f})},
      linden(Tree("Linden", Leaves, 8.5f, 2.7f)),
      birch(Tree("Birch", YoungLeaves, 6.5f, 1.7f)),
      shrub{{"Planting", "Box Shrub"}, Solid().Crown(Leaves, {0, 0.4f, 0}, {0.75f, 0.55f, 0.7f})},
      bench(Bench()),
      lampPost{
          {"Lighting Fixtures", "Path Lantern", Discipline::Services},
          Solid().Tube(DarkMetal, Vec3(0), {0, 3.4f, 0}, 0.06f, 8).Tube(Lamp, {0, 3.4f, 0}, {0, 3.9f, 0}, 0.07f, 8)},
      cars{Car("Hatchback Red", RedPaint), Car("Hatchback Silver", SilverPaint), Car("Hatchback Blue", BluePaint),
           Car("Hatchback White", WhitePaint)} {}

} // namespace Quarn::Sample
