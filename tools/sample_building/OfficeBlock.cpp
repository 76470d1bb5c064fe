/*
 * Builds an office block storey by storey and bay by bay. BlockBuilder names the level to the
 * ModelAuthor, then adds the corridor, a room on each side, the end walls and, where a storey is
 * shorter than the plan, a terrace; the roof comes last. Positions go through Room::At, which
 * turns distances within a room into block coordinates and mirrors the south side, so one set of
 * numbers serves both sides. The core bay holds the entrance and lounge to the south and the
 * stairs to the north. WayUpstairs uses the same constants as the stairs, so the path follows
 * changes to them.
 */
#include "sample_building/OfficeBlock.h"

namespace Quarn::Sample {
namespace {

using enum Finish;

constexpr float k_Bay = BlockPlan::k_Bay;
constexpr float k_Storey = BlockPlan::k_Storey;
constexpr float k_Slab = BlockPlan::k_Slab;
constexpr float k_Clear = BlockPlan::k_ClearHeight;
constexpr float k_Corridor = BlockPlan::k_Corridor;
constexpr float k_Facade = BlockPlan::k_Facade;

constexpr int k_PanesPerBay = 4;
constexpr float k_Pane = k_Bay / k_PanesPerBay;
/// The slabs reach past the glazing, and carry the fins.
constexpr float k_Edge = k_Facade + 0.6f;
constexpr float k_Sill = 0.45f;
constexpr float k_HalfWall = 0.06f;
constexpr float k_EndWall = 0.4f;
constexpr float k_Flooring = 0.03f;
constexpr float k_RailHeight = 1.05f;

constexpr int k_StepsPerFlight = 10;
constexpr float k_Riser = k_Storey / (2 * k_StepsPerFlight);
constexpr float k_Going = 0.3f;
constexpr float k_StairStart = 3;
// Ten risers need only nine treads, because the landing serves as the tenth: the flight starts at
// 3 m and the landing at 3 + 9 * 0.3 = 5.7 m.
constexpr float k_LandingStart = k_StairStart + (k_StepsPerFlight - 1) * k_Going;

constexpr float k_South = -1;
constexpr float k_North = 1;

/// One bay of one storey on one side of the corridor.
struct Room {
    int storey;
    int bay;
    float side;

    /// From the room's west edge, its floor and the corridor's axis.
    Vec3 At(float along, float up, float out) const {
        // The side affects the last coordinate alone: an out of 5 gives z = 5 in a north room and
        // z = -5 in a south room. Elements that span both sides are built from a north room, so
        // that out is plain z.
        return {static_cast<float>(bay) * k_Bay + along, static_cast<float>(storey) * k_Storey + up, side * out};
    }
    // Storey and side share one argument: storey 3 gives 6 for south and 7 for north, so rooms do
    // not share their arguments. The salt separates the choices within a room.
    float Chance(int salt) const { return Scatter(storey * 2 + (side > 0), bay, salt); }
};

class BlockBuilder {
public:
    // Keeps references only, so the author, catalog and plan must outlive the builder.
    BlockBuilder(ModelAuthor& author, const Catalog& catalog, const BlockPlan& plan)
        : m_Author(author), m_Catalog(catalog), m_Plan(plan) {}

    void Build() {
        for (int storey = 0; storey < m_Plan.storeys; ++storey)
            BuildStorey(storey);
        m_Author.SetLevel("Roof");
        BuildRoof();
    }

private:
    void BuildStorey(int storey) {
        m_Author.SetLevel("Level " + std::to_string(storey));
        const int bays = m_Plan.BaysOn(storey);
        for (int bay = 0; bay < bays; ++bay) {
            BuildCorridor({storey, bay, k_North});
            for (const float side : {k_South, k_North})
                BuildRoom({storey, bay, side});
        }
        // The end walls stand outside the bays. The sign of the thickness gives the direction:
        // west from x = 0, and east from the end of the storey's last bay.
        BuildEndWall({storey, 0, k_North}, -k_EndWall);
        BuildEndWall({storey, bays, k_North}, k_EndWall);
        if (bays < m_Plan.bays)
            BuildTerrace({storey, bays, k_North}, static_cast<float>(m_Plan.bays - bays) * k_Bay);
    }

    void BuildRoom(const Room& room) {
        const bool isCore = room.bay == m_Plan.CoreBay();
        const bool isStairwell = isCore && room.side == k_North;
        // Above the ground floor the stairwell's floor ends where the stairs start, which leaves
        // the opening for the flights from below.
        BuildFloor(room, isStairwell && room.storey > 0 ? k_StairStart : k_Facade, isCore ? Stone : Carpet);
        BuildFacade(room, isCore);
        // A room brings only the partition on its west edge, so a wall between two bays is built
        // once. The first bay has the end wall there instead.
        if (room.bay > 0) {
            AddBox({"Walls", "Partition 120"}, Plaster, room.At(-k_HalfWall, 0, k_Corridor - k_HalfWall),
                   room.At(k_HalfWall, k_Clear, k_Facade - 0.08f));
        }
        if (isStairwell)
            BuildStairs(room);
        else if (isCore)
            FurnishLounge(room);
        else
            BuildOffice(room);
    }

    void BuildFloor(const Room& room, float depth, Finish flooring) {
        m_Author.Add({"Floors", "Concrete Slab 400"},
                     Solid()
                         .Box(flooring, room.At(0, -k_Flooring, k_Corridor), room.At(k_Bay, 0, depth))
                         .Box(Concrete, room.At(0, -k_Slab, k_Corridor), room.At(k_Bay, -k_Flooring, depth)));
        // The beam does not depend on the depth of the floor, so the facade has its slab edge in
        // the stairwell too, where the floor stops short.
        AddBox({"Structural Framing", "Edge Beam"}, Concrete, room.At(0, -k_Slab, k_Facade), room.At(k_Bay, 0, k_Edge));
    }

    void BuildCorridor(const Room& room) {
        m_Author.Add({"Floors", "Corridor Slab 400"},
                     Solid()
                         .Box(Stone, room.At(0, -k_Flooring, -k_Corridor), room.At(k_Bay, 0, k_Corridor))
                         .Box(Concrete, room.At(0, -k_Slab, -k_Corridor), room.At(k_Bay, -k_Flooring, k_Corridor)));
        AddDuct("Main Duct 400", room.At(0, k_Clear - 0.25f, 0.6f), room.At(k_Bay, k_Clear - 0.25f, 0.6f), 0.2f);
        m_Author.Place(m_Catalog.luminaire, room.At(k_Bay / 2, k_Clear, -0.3f), 90);
    }

    void BuildFacade(const Room& room, bool isCore) {
        const bool isEntrance = isCore && room.storey == 0 && room.side == k_South;
        const float sill = isCore || room.storey == 0 ? 0.08f : k_Sill;
        for (int pane = 0; pane < k_PanesPerBay; ++pane) {
            const float west = static_cast<float>(pane) * k_Pane;
            // The middle two of the four panes make way for the door, which BuildEntrance centres
            // in the bay.
            if (isEntrance && (pane == 1 || pane == 2))
                continue;
            // A pane brings the mullion at its west edge; the one at its east edge comes with the
            // next pane.
            m_Author.Place(m_Catalog.mullion, room.At(west, 0, k_Facade));
            AddBox({"Curtain Panels", "Spandrel Panel"}, DarkMetal, room.At(west, 0, k_Facade - 0.05f),
                   room.At(west + k_Pane, sill, k_Facade + 0.05f));
            AddBox({"Curtain Panels", "Glazed Panel"}, Glass, room.At(west, sill, k_Facade - 0.012f),
                   room.At(west + k_Pane, k_Clear, k_Facade + 0.012f));
            // Pairs of fins step sideways from storey to storey.
            if (!isCore && room.storey > 0 && (pane + room.storey) % 2 == 0) {
                // Storey 1 has its pairs at panes 1 and 3, storey 2 at panes 0 and 2.
                for (const float offset : {0.15f, 0.6f})
                    m_Author.Place(m_Catalog.fin, room.At(west + offset, 0, k_Facade + 0.34f));
            }
        }
        m_Author.Place(m_Catalog.column, room.At(0.4f, 0, k_Facade - 0.5f));
        if (isEntrance)
            BuildEntrance(room);
    }

    void BuildEntrance(const Room& room) {
        // Measured from the corridor's axis like other out distances, so the canopy itself is 4.5
        // m deep, starting at the slab edge.
        constexpr float k_Reach = k_Edge + 4.5f;
        m_Author.Place(m_Catalog.entranceDoor, room.At(k_Bay / 2, 0, k_Facade));
        m_Author.Add(
            {"Roofs", "Entrance Canopy"},
            Solid()
                .Box(DarkMetal, room.At(-1.5f, k_Clear + 0.05f, k_Edge), room.At(k_Bay + 1.5f, k_Clear + 0.3f, k_Reach))
                .Box(Timber, room.At(-1.4f, k_Clear, k_Edge), room.At(k_Bay + 1.4f, k_Clear + 0.05f, k_Reach - 0.1f)));
        // The columns stand beside the door bay, under the 1.5 m by which the canopy overhangs it.
        // The scale halves the shared column in plan and keeps its height.
        for (const float along : {-0.8f, k_Bay + 0.8f})
            m_Author.Place(m_Catalog.column, room.At(along, 0, k_Reach - 0.7f), 0, {0.5f, 1, 0.5f});
    }

    /// Brick on both sides of a window that lights the corridor.
    void BuildEndWall(const Room& room, float thickness) {
        for (const float side : {k_South, k_North}) {
            AddBox({"Walls", "Brick Cavity Wall 400"}, Brick, room.At(0, -k_Slab, side * k_Corridor),
                   room.At(thickness, k_Clear, side * k_Edge));
        }
        // Depths are fractions of the thickness, so they follow its sign: 0.4 puts the glass 0.1
        // to 0.133 m east of the bay's edge, and -0.4 puts it as far to the west.
        m_Author.Add(
            {"Windows", "Corridor Window"},
            Solid()
                .Box(DarkMetal, room.At(0, -k_Slab, -k_Corridor), room.At(thickness / 2, 0.1f, k_Corridor))
                .Box(Glass, room.At(thickness / 4, 0.1f, -k_Corridor), room.At(thickness / 3, k_Clear, k_Corridor)));
    }

    void BuildOffice(const Room& room) {
        // Neighbouring offices are mirror images, doors included.
        const bool mirrored = room.bay % 2 == 1;
        // Even bays have the door 1 m from their west edge, odd bays 1 m from their east edge. The
        // door is placed with a scale of -1 along x to match.
        const float doorAt = mirrored ? k_Bay - 1 : 1;
        const auto wallPiece = [&](Solid& wall, float from, float to, float bottom) {
            wall.Box(Plaster, room.At(from, bottom, k_Corridor - k_HalfWall),
                     room.At(to, k_Clear, k_Corridor + k_HalfWall));
        };
        Solid wall;
        // The wall has three pieces: west of the door, above it and east of it. Next to a
        // partition it stops half a wall short, so that the two do not overlap; at the ends of the
        // storey there is no partition, and it runs to the edge of the bay.
        wallPiece(wall, room.bay == 0 ? 0 : k_HalfWall, doorAt - k_DoorWidth / 2, 0);
        wallPiece(wall, doorAt - k_DoorWidth / 2, doorAt + k_DoorWidth / 2, k_DoorHeight);
        wallPiece(wall, doorAt + k_DoorWidth / 2,
                  room.bay + 1 == m_Plan.BaysOn(room.storey) ? k_Bay : k_Bay - k_HalfWall, 0);
        m_Author.Add({"Walls", "Corridor Wall 120"}, std::move(wall));
        m_Author.Place(m_Catalog.door, room.At(doorAt, 0, k_Corridor), 0, {mirrored ? -1 : 1, 1, 1});

        // Salts 1 to 4 turn the chairs, by up to 25 degrees either way, while 0 and 9 belong to
        // the plant. Another random choice needs a salt of its own, or it will vary in step with
        // one of these.
        int seat = 0;
        for (const float out : {4.7f, 6.32f}) {
            for (const float facing : {-1.0f, 1.0f}) {
                m_Author.Place(m_Catalog.desk, room.At(k_Bay / 2 + facing * 0.4f, 0, out), -facing * 90);
                m_Author.Place(m_Catalog.chair, room.At(k_Bay / 2 + facing * 1.15f, 0, out),
                               facing * 90 + 50 * (room.Chance(++seat) - 0.5f));
            }
        }
        m_Author.Place(m_Catalog.cabinet, room.At(k_Bay / 2, 0, k_Corridor + 0.3f));
        if (room.Chance(0) < 0.25f)
            m_Author.Place(m_Catalog.plant, room.At(k_Bay - 0.7f, 0, k_Facade - 0.8f), 360 * room.Chance(9));

        constexpr float k_DuctHeight = k_Clear - 0.14f;
        for (const float along : {1.8f, k_Bay - 1.8f})
            m_Author.Place(m_Catalog.luminaire, room.At(along, k_Clear, 5.5f));
        const Vec3 outlet = room.At(k_Bay / 2, k_DuctHeight, 4);
        // The main duct runs at z = 0.6 whichever side the room is on, so the start is given in
        // block coordinates. Room::At would turn it into -0.6 for a south room, and the branch
        // would end short of the main duct.
        AddDuct("Branch Duct 200", {outlet.x, outlet.y, 0.6f}, outlet, 0.1f);
        m_Author.Place(m_Catalog.diffuser, outlet);
        m_Author.Add({"Pipes", "Sprinkler Pipe 40", Discipline::Services},
                     Solid().Tube(DarkMetal, room.At(0, k_Clear - 0.06f, 7.2f), room.At(k_Bay, k_Clear - 0.06f, 7.2f),
                                  0.02f, 12));
    }

    void FurnishLounge(const Room& room) {
        m_Author.Place(m_Catalog.pendant, room.At(k_Bay / 2, k_Clear, 4.6f));
        m_Author.Place(m_Catalog.sofa, room.At(0.6f, 0, 5), -90);
        m_Author.Place(m_Catalog.table, room.At(1.7f, 0, 5));
        m_Author.Place(room.storey == 0 ? m_Catalog.counter : m_Catalog.sofa, room.At(k_Bay - 0.9f, 0, 4.6f), 90);
        m_Author.Place(m_Catalog.plant, room.At(k_Bay - 0.6f, 0, k_Facade - 0.8f));
    }

    /// Up the west half toward the facade, and back along the east half.
    void BuildStairs(const Room& room) {
        constexpr float k_Well = 0.1f;
        constexpr float k_Middle = k_Bay / 2;
        m_Author.Place(m_Catalog.pendant, room.At(k_Middle, k_Clear, 2.1f));
        // The top storey has no flight going up, only a railing at the edge of the floor. It spans
        // the west half, because the flight from below arrives in the east half and needs its way
        // out.
        if (room.storey + 1 == m_Plan.storeys) {
            AddRailing(room.At(k_HalfWall, 0, k_StairStart), room.At(k_Middle, 0, k_StairStart));
            return;
        }

        Solid stairs;
        // The height is counted in risers from this storey's floor to the top of the tread. Below
        // that come 4 cm of timber and 30 cm of concrete.
        const auto addTread = [&](float west, float east, float near, float far, int risers) {
            const float top = static_cast<float>(risers) * k_Riser;
            stairs.Box(Timber, room.At(west, top - 0.04f, near), room.At(east, top, far));
            stairs.Box(Concrete, room.At(west, top - 0.34f, near), room.At(east, top - 0.04f, far));
        };
        // Each pass adds one tread to both flights. Step 1 lies at 3.0 to 3.3 m, 1 riser up, and
        // on the way back at 5.4 to 5.7 m, 11 risers up. Step 9 meets the landing in the west and
        // is 19 risers up in the east, where the floor above makes the 20th.
        for (int step = 1; step < k_StepsPerFlight; ++step) {
            const float run = static_cast<float>(step) * k_Going;
            addTread(k_HalfWall, k_Middle - k_Well, k_StairStart + run - k_Going, k_StairStart + run, step);
            addTread(k_Middle + k_Well, k_Bay - k_HalfWall, k_LandingStart - run, k_LandingStart - run + k_Going,
                     k_StepsPerFlight + step);
        }
        addTread(k_HalfWall, k_Bay - k_HalfWall, k_LandingStart, k_Facade - 0.1f, k_StepsPerFlight);
        m_Author.Add({"Stairs", "Half-Turn Stair"}, std::move(stairs));
        // Both rails climb 9 risers over 9 goings, which keeps them parallel to the treads. That
        // is why the first starts one riser above the floor, and the second one riser above the
        // landing.
        AddRailing(room.At(k_Middle - k_Well, k_Riser, k_StairStart),
                   room.At(k_Middle - k_Well, k_Storey / 2, k_LandingStart));
        AddRailing(room.At(k_Middle + k_Well, k_Storey / 2 + k_Riser, k_LandingStart),
                   room.At(k_Middle + k_Well, k_Storey, k_StairStart));
    }

    void BuildTerrace(const Room& room, float length) {
        // The end wall takes the first 0.4 m, so the deck starts behind it and extends by the same
        // amount past the last bay of the plan.
        const float east = length + k_EndWall;
        m_Author.Add({"Roofs", "Terrace Deck"},
                     Solid()
                         .Box(Concrete, room.At(k_EndWall, -k_Slab, -k_Edge), room.At(east, 0, k_Edge))
                         .Box(Timber, room.At(k_EndWall, 0, -k_Facade), room.At(length - 0.2f, 0.03f, 1.5f))
                         .Box(Grass, room.At(k_EndWall, 0, 1.5f), room.At(length - 0.2f, 0.2f, k_Facade)));
        const float rim = k_Edge - 0.2f;
        // Railings guard three sides; the fourth is closed by the building.
        AddRailing(room.At(k_EndWall, 0, -rim), room.At(length + 0.2f, 0, -rim));
        AddRailing(room.At(length + 0.2f, 0, -rim), room.At(length + 0.2f, 0, rim));
        AddRailing(room.At(k_EndWall, 0, rim), room.At(length + 0.2f, 0, rim));

        Solid pergola;
        const float reach = length - 1.5f;
        // Each beam has a single post near its far end, as its other end meets the end wall.
        for (const float out : {-7.6f, -1.0f}) {
            pergola.Box(Timber, room.At(k_EndWall, 2.6f, out - 0.07f), room.At(reach + 0.4f, 2.85f, out + 0.07f));
            pergola.Box(Timber, room.At(reach - 0.08f, 0, out - 0.08f), room.At(reach + 0.08f, 2.6f, out + 0.08f));
        }
        for (int rafter = 0; rafter < ToInt(reach / 0.6f); ++rafter) {
            const float along = 0.8f + 0.6f * static_cast<float>(rafter);
            pergola.Box(Timber, room.At(along, 2.85f, -8), room.At(along + 0.07f, 3.05f, -0.6f));
        }
        m_Author.Add({"Shading Devices", "Pergola"}, std::move(pergola));

        // Roughly one group for every 3 m, set 2.8 m apart: 12 m gives 4 groups, at 1.9, 4.7, 7.5
        // and 10.3 m. Furniture stands on the timber at 0.03 m, and shrubs on the grass at 0.2 m,
        // 3 to 7 m north of the axis.
        for (int group = 0; group < RoundToInt(length / 3); ++group) {
            const float along = 1.9f + 2.8f * static_cast<float>(group);
            m_Author.Place(group % 2 == 0 ? m_Catalog.bench : m_Catalog.table, room.At(along, 0.03f, -4.5f), 90);
            m_Author.Place(m_Catalog.shrub, room.At(along, 0.2f, 3 + 4 * room.Chance(group)), 0,
                           Vec3(1 + room.Chance(group + 50) / 2));
        }
    }

    void BuildRoof() {
        // The roof covers the bays of the top storey; where lower storeys reach further,
        // BuildStorey has its terraces.
        const int bays = m_Plan.BaysOn(m_Plan.storeys - 1);
        const Room roof{m_Plan.storeys, 0, k_North};
        const float east = static_cast<float>(bays) * k_Bay + k_EndWall;
        Solid slab = Solid()
                         .Box(Concrete, roof.At(-k_EndWall, -k_Slab, -k_Edge), roof.At(east, 0, k_Edge))
                         .Box(Paving, roof.At(0, 0, 0.4f - k_Edge), roof.At(east - k_EndWall, 0.05f, k_Edge - 0.4f));
        // The long parapets span the bays only, and the two end pieces below take the full depth,
        // so the corners are filled once.
        for (const float side : {k_South, k_North})
            slab.Box(Concrete, roof.At(0, 0, side * k_Edge), roof.At(east - k_EndWall, 0.4f, side * (k_Edge - 0.4f)));
        for (const float west : {-k_EndWall, east - k_EndWall})
            slab.Box(Concrete, roof.At(west, 0, -k_Edge), roof.At(west + k_EndWall, 0.4f, k_Edge));
        m_Author.Add({"Roofs", "Warm Roof with Parapet"}, std::move(slab));

        for (int bay = 0; bay < bays; ++bay) {
            const Room area{m_Plan.storeys, bay, k_North};
            for (const float out : {-6.2f, -3.2f, -0.2f})
                m_Author.Place(m_Catalog.solarPanel, area.At(k_Bay / 2, 0.05f, out));
            // Bays 1, 4, 7 and so on, in the north half, which the rows of panels leave free. A
            // roof of a single bay gets no air handler.
            if (bay % 3 == 1)
                m_Author.Place(m_Catalog.airHandler, area.At(k_Bay / 2, 0.05f, 5));
        }
    }

    // The corners are opposite but in no fixed order: a south room reverses z, and the west end
    // wall passes its smaller x second. Solid::Box has to accept both.
    void AddBox(const Kind& kind, Finish finish, const Vec3& corner, const Vec3& opposite) {
        m_Author.Add(kind, Solid().Box(finish, corner, opposite));
    }

    void AddDuct(const char* family, const Vec3& from, const Vec3& to, float radius) {
        m_Author.Add({"Ducts", family, Discipline::Services}, Solid().Tube(Steel, from, to, radius, 12));
    }

    void AddRailing(const Vec3& from, const Vec3& to) {
        const Vec3 top = k_Up * k_RailHeight;
        Solid railing = Solid().Beam(DarkMetal, from + top, to + top, 0.05f, 0.04f);
        // Posts are about 0.3 m apart, rounded to fit: 3.1 m gives 10 gaps and 11 posts. The
        // minimum of one gap avoids a division by zero for a very short railing. Feet are
        // interpolated in height as well, so a railing can climb with the stairs.
        const int gaps = std::max(1, RoundToInt(glm::distance(from, to) / 0.3f));
        for (int post = 0; post <= gaps; ++post) {
            const Vec3 foot = Lerp(from, to, static_cast<float>(post) / static_cast<float>(gaps));
            railing.Tube(DarkMetal, foot, foot + top, 0.012f, 3);
        }
        m_Author.Add({"Railings", "Steel Balustrade"}, std::move(railing));
    }

    ModelAuthor& m_Author;
    const Catalog& m_Catalog;
    const BlockPlan& m_Plan;
};

} // namespace

std::vector<Vec3> BlockPlan::WayUpstairs() const {
    // In a north room a negative out leads south, so the path starts 7 m outside the entrance. It
    // enters the hall, takes the west flight, crosses the landing 1 m behind its edge and returns
    // by the east flight to the corridor one storey up.
    const Room hall{0, CoreBay(), k_North};
    const float west = k_Bay / 4;
    const float east = k_Bay - west;
    const float turn = k_LandingStart + 1;
    return {hall.At(k_Bay / 2, 0, -k_Facade - 7), hall.At(k_Bay / 2, 0, 0),          hall.At(west, 0, 2),
            hall.At(west, k_Storey / 2, turn),    hall.At(east, k_Storey / 2, turn), hall.At(east, k_Storey, 0)};
}

void BuildOfficeBlock(ModelAuthor& author, const Catalog& catalog, const BlockPlan& plan) {
    BlockBuilder(author, catalog, plan).Build();
}

} // namespace Quarn::Sample
