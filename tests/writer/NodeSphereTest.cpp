/*
 * Exports a scene and checks the bounding sphere of each node against the vertices that the
 * document itself holds, which DrawnPositions gathers. A trip exports on one road, reads the
 * result on the same or the other road and exports it again on the first, at one format version.
 * One test expects known spheres to survive that trip; the other takes the bounds out in between,
 * so that they have to be worked out anew.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "VEK4QVRReader.h"
#include "support/CheckCapture.h"
#include "support/Document.h"
#include "support/Road.h"
#include "writer/Exported.h"
#include "writer/ScriptedDrawable.h"

namespace {

using testing::Contains;

struct SphereTrip {
    Road m_Writer;
    Road m_Reader;
    float m_Version;
};

// The test names are made from this and may not contain a dot, so 2.3 is written as 23. It is
// rounded because 2.3f is not exactly 2.3.
std::ostream& operator<<(std::ostream& stream, const SphereTrip& trip) {
    return stream << trip.m_Writer << "To" << trip.m_Reader << std::lround(trip.m_Version * 10);
}

using Point = std::array<double, 3>;
using Points = std::vector<Point>;

double Distance(const Point& a, const Point& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The positions that each node draws, in its own frame. The scenes here hold them in the first vertex buffer
// of each geometry, as floats.
class DrawnPositions {
public:
    explicit DrawnPositions(const Exported& document) : m_Document(document) {}

    // Recurses through the children and keeps the result per index, so a node asked for again is
    // not worked out twice. The returned reference stays valid while other nodes are added,
    // because std::map does not move its elements.
    const Points& Below(int index) {
        if (const auto known = m_Below.find(index); known != m_Below.end()) return known->second;
        const VisJSONValue& node = m_Document["nodes"][index];
        Points points;
        if (node["type"] == "Mesh3D") {
            for (const VisJSONValue& geometry : node["geometries"].Elements()) {
                const VisJSONValue& entry = m_Document["geometries"][geometry.AsInt()];
                const std::vector<float> floats = m_Document.Buffer<float>(entry["vertexBuffers"][0]);
                for (std::size_t i = 0; i + 3 <= floats.size(); i += 3)
                    points.push_back({floats[i], floats[i + 1], floats[i + 2]});
            }
        }
        for (const VisJSONValue& child : node["children"].Elements()) {
            const VisJSONValue& matrix = m_Document["nodes"][child.AsInt()]["matrix"];
            // The child's matrix brings its points into this node's frame. The node's own matrix
            // is left out, since its sphere is in its own frame as well.
            for (const Point& point : Below(child.AsInt())) points.push_back(Through(matrix, point));
        }
        return m_Below[index] = std::move(points);
    }

private:
    // The matrix is stored column by column, with the offset at places 12 to 14, and a node
    // without one leaves points where they are. An offset of (10, 0, 0) alone takes (2, 0, 0) to
    // (12, 0, 0).
    static Point Through(const VisJSONValue& matrix, const Point& p) {
        if (!matrix) return p;
        Point result;
        for (int axis = 0; axis < 3; ++axis) {
            result[axis] = matrix[axis].AsDouble() * p[0] + matrix[4 + axis].AsDouble() * p[1] +
                           matrix[8 + axis].AsDouble() * p[2] + matrix[12 + axis].AsDouble();
        }
        return result;
    }

    const Exported& m_Document;
    std::map<int, Points> m_Below;
};

// Every node with something drawn below it has a sphere around all of it, at most twice the radius of the
// sphere around its box. The others keep radius 0 at the origin.
void ExpectTrueSpheres(const Exported& document) {
    // Without this check a document with no nodes would pass, since the loop would not run. A
    // failure here ends this helper, not the test that called it.
    ASSERT_TRUE(document["nodes"].IsArray());
    DrawnPositions drawn(document);
    for (int index = 0; index < static_cast<int>(document["nodes"].Size()); ++index) {
        SCOPED_TRACE(testing::Message() << "node " << index);
        const VisJSONValue& sphere = document["nodes"][index]["boundingSphere"];
        const auto center = sphere["center"].AsFloats<3>();
        const double radius = sphere["radius"].AsDouble();
        const Points& points = drawn.Below(index);
        if (points.empty()) {
            EXPECT_EQ(sphere, ParseJson(R"({"center": [0, 0, 0], "radius": 0})"));
            continue;
        }
        Point low = points.front(), high = points.front();
        for (const Point& point : points) {
            EXPECT_LE(Distance(point, {center[0], center[1], center[2]}), radius * (1 + 1e-6));
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], point[axis]);
                high[axis] = std::max(high[axis], point[axis]);
            }
        }
        // The diagonal of a box is twice the radius of the sphere around it. The shared mesh fills
        // a box of 2 by 3 by 1 with a diagonal of about 3.74, so the radius of 3.5 set in the
        // scene still fits.
        EXPECT_LE(radius, Distance(low, high) * (1 + 1e-6));
    }
}

std::vector<VisJSONValue> ListSpheres(const Exported& document) {
    std::vector<VisJSONValue> spheres;
    for (const VisJSONValue& node : document["nodes"].Elements()) spheres.push_back(node["boundingSphere"]);
    return spheres;
}

// The document with this text in place of its own.
Document Repack(const Exported& document, const VisJSONValue& json) {
    Document repacked{VisFancyJSONWriter::Write(json)};
    for (const VisJSONValue& binary : json["binaries"].Elements()) {
        const std::string uri(binary["uri"].AsStringView());
        // Payloads are looked up by uri, so the given text may name no binary that the document
        // lacks; at() would throw.
        repacked.m_Payloads.push_back({uri, document.m_Payloads.at(uri)});
    }
    return repacked;
}

// The document as the writer gave it before it worked node spheres out: every one at the origin with
// radius 0, or, with `withKey` false, none at all.
Document Unbounded(const Exported& document, bool withKey) {
    VisJSONValue json = document.m_Json;
    VisJSONValue& nodes = json["nodes"];
    for (std::uint64_t i = 0; i < nodes.Size(); ++i) {
        VisJSONValue kept(VisJSONValue::eObject);
        // Rebuilds the node without its bounds in both cases; withKey then puts empty ones back.
        for (const VisJSONValue::Member& member : nodes[i].Members()) {
            const bool isBound = member.Name() == "boundingSphere" || member.Name() == "boundingBox";
            if (!isBound) kept[member.Name()] = member.m_Value;
        }
        if (withKey) {
            kept["boundingSphere"] = ParseJson(R"({"radius": 0, "center": [0, 0, 0]})");
            kept["boundingBox"] = ParseJson(R"({"min": [0, 0, 0], "max": [0, 0, 0]})");
        }
        nodes[i] = std::move(kept);
    }
    return Repack(document, json);
}

// A mesh shared by five bags, one of them turned and scaled, one with a material, one that tells its sphere
// and two whose spheres bound nothing, and an empty bag far away from them. Beside them, a drawable of
// another's making with three placements: one tells its sphere, one does not, and one has vertices that it
// does not draw. The whole is moved, so that the root's sphere is its child's through the child's matrix.
constexpr float kRightSphere[] = {1, 1.5, 0.5, 3.5};
constexpr float kRightSphereInParent[] = {11, 1.5, 0.5, 3.5};  // Through the right bag's translation.
// Wider than needed: the corners of the triangle are about 1.41 from this center. Finding radius 2
// in the output shows that the sphere was kept and not computed.
constexpr float kPlacedSphere[] = {1, 1, 0, 2};

Ref<VEKRep> MakeScene() {
    const auto mesh = MakeMesh({.m_Positions = {0, 0, 0, 2, 0, 0, 0, 3, 1}, .m_Indices = {0, 1, 2}});
    // A quarter turn about z with a scale of 2, so a sphere taken through this matrix has to grow
    // as well as move.
    const auto left = MakeBag(VEK4x4Matrix({0, 2, 0}, {-2, 0, 0}, {0, 0, 2}, {-110, 0, 0}), {mesh});
    const auto right = MakeBag(VEK4x4Matrix::Translation({10, 0, 0}), {mesh});
    right->SetBoundingSphere({{kRightSphere[0], kRightSphere[1], kRightSphere[2]}, kRightSphere[3]});
    const auto endless = MakeBag(VEK4x4Matrix::Translation({0, 50, 0}), {mesh});
    endless->SetBoundingSphere(VEK3DBoundingSphere(VEKBoundingElement::eInfinite));
    const auto visible = MakeBag(VEK4x4Matrix::Translation({0, 0, 60}), {mesh});
    visible->SetBoundingSphere(VEK3DBoundingSphere(VEKBoundingElement::eContain));
    // If this bag counted, its parent's sphere would have to reach y = 1000, far beyond the limit
    // on its radius.
    const auto empty = MakeBag(VEK4x4Matrix::Translation({0, 1000, 0}), {});
    // Under a look of its own, the mesh is written again.
    const auto tinted = MakeBag(VEK4x4Matrix::Translation({0, -20, 0}), {mesh});
    tinted->AddMaterialApplication(VEKMaterialApplication(MakeRef<VEKGraphicMaterial>().Get()));

    const auto outside = VEKSurfacicRep::CreateRep();
    // The positions are captured by value because the returned function runs after this call has
    // ended. Three packed floats make the stride of 12 bytes.
    const auto triangle = [](std::vector<float> positions) {
        return [positions](Sketch& sketch) {
            sketch.Add(sketch.Vertices(positions,
                                       {{vIDrawInfoStream::ePosition, vIDrawInfoStream::eFloat, 3, 0, 12}}),
                       sketch.Indices());
        };
    };
    // Emptying the last draw list leaves vertices near 900 that no sphere may be stretched to.
    const auto undrawn = [drawn = triangle({900, 900, 900, 901, 900, 900, 900, 901, 900})](Sketch& sketch) {
        drawn(sketch);
        sketch.m_Info.m_DrawLists.back().clear();
    };
    auto& placements = ScriptedDrawable::On(*outside, {triangle({0, 0, 0, 2, 0, 0, 0, 2, 0}),
                                                       triangle({5, 0, 0, 6, 0, 0, 5, 4, 3}), undrawn})
                           .m_Placements;
    placements[0].m_Sphere = {{kPlacedSphere[0], kPlacedSphere[1], kPlacedSphere[2]}, kPlacedSphere[3]};
    placements[1].m_Matrix = VEK4x4Matrix({0, 0, 3}, {3, 0, 0}, {0, 3, 0}, {0, -40, 7});
    // The bag around the right one has no matrix and a single child, so its sphere is the child's
    // with the center moved from x = 1 to 11.
    return MakeBag(VEK4x4Matrix::Translation({500, 0, 0}),
                   {left, MakeBag({right}), endless, visible, empty, tinted,
                    MakeBag(VEK4x4Matrix::Translation({0, 0, -30}), {outside})});
}

VisJSONValue SphereJson(const float (&sphere)[4]) {
    VisJSONValue json(VisJSONValue::eObject);
    json["radius"] = sphere[3];
    json["center"] = VisJSONValue::ArrayOf(std::span(sphere).first(3));
    return json;
}

class NodeSphere : public testing::TestWithParam<SphereTrip> {
protected:
    // The owner frees the packed buffer on return, after Unpack() has read it. A failed export
    // gives an empty document, at which ExpectTrueSpheres() stops.
    Exported Write(VEKRep& rep) const {
        const ScopedRoad road(GetParam().m_Writer);
        VEKExportTo4QVR writer;
        char* packed = nullptr;
        unsigned size = 0;
        const VEKStatus status =
            writer.Export(rep, nullptr, SettingsOfVersion(GetParam().m_Version), packed, size);
        const std::unique_ptr<char[]> owner(packed);
        EXPECT_EQ(status, kStatusOk);
        return Succeeded(status) ? Unpack({packed, size}) : Exported();
    }

    // The reader's road ends with the inner scope, before Write() sets the writer's. Without a
    // root the result is an empty document.
    Exported WriteAgain(const Document& document) const {
        VEKRep* root = nullptr;
        {
            const ScopedRoad road(GetParam().m_Reader);
            const std::string packed = document.Packed();
            EXPECT_TRUE(VEK4QVRReader().Open(packed.data(), packed.size(), root));
        }
        const Ref<VEKRep> scene = AdoptRef(root);
        return scene ? Write(*scene) : Exported();
    }

    CheckCapture m_Checks;  // The streamer-based road reports what a version lacks.
};

TEST_P(NodeSphere, EncloseWhatIsDrawnBelowAndKeepTheirOwn) {
    const Exported first = Write(*MakeScene());
    ExpectTrueSpheres(first);
    const std::vector<VisJSONValue> spheres = ListSpheres(first);
    EXPECT_THAT(spheres, Contains(SphereJson(kRightSphere)));
    EXPECT_THAT(spheres, Contains(SphereJson(kRightSphereInParent)));
    EXPECT_THAT(spheres, Contains(SphereJson(kPlacedSphere)));

    SCOPED_TRACE("read and written again");
    const Exported second = WriteAgain(Repack(first, first.m_Json));
    ExpectTrueSpheres(second);
    const std::vector<VisJSONValue> again = ListSpheres(second);
    for (const VisJSONValue& sphere : spheres) {
        // Spheres are looked for anywhere in the second document, so the order of nodes does not
        // matter. Those of radius 0 bound nothing and need not come back.
        if (sphere["radius"].AsDouble() > 0) {
            EXPECT_THAT(again, Contains(sphere));
        }
    }
}

// The spheres set by the scene are gone too, so the new ones have to enclose what is drawn but
// need not equal the old.
TEST_P(NodeSphere, AreWorkedOutForDocumentsWithoutThem) {
    const Exported written = Write(*MakeScene());
    for (const bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "radius 0" : "no key");
        ExpectTrueSpheres(WriteAgain(Unbounded(written, withKey)));
    }
}

// Two writers, two readers and four versions make 16 trips, each with a name of its own.
std::vector<SphereTrip> ListTrips() {
    std::vector<SphereTrip> trips;
    for (const Road writer : {Road::eTemplate, Road::eStreamer}) {
        for (const Road reader : {Road::eTemplate, Road::eStreamer}) {
            for (const float version : {2.3f, 3.0f, 3.1f, 3.2f}) trips.push_back({writer, reader, version});
        }
    }
    return trips;
}

INSTANTIATE_TEST_SUITE_P(Trips, NodeSphere, testing::ValuesIn(ListTrips()),
                         testing::PrintToStringParamName());

}  // namespace
