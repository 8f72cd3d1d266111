// The setting-free comparison of two readings of a structure: what it must let pass (an orbit
// split over several sites, a neighbour on either side of the radius, bonds of one length in
// another order) and what it must find (a lost or moved neighbour, a changed content, a tensor
// turned against the bonds).
#include "tests/support/structure_match.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using model_reader::Model;
using model_reader::Neighbour;
using model_reader::Site;
using structure_match::differences;
using structure_match::Tolerance;

Site site(const std::string& label, const std::string& element, int multiplicity, std::vector<Neighbour> near,
          double occupancy = 1, std::array<double, 3> principal = {0.01, 0.01, 0.01}) {
    Site s;
    s.label = label;
    s.element = element;
    s.multiplicity = multiplicity;
    s.occupancy = occupancy;
    s.has_near = true;
    s.near = std::move(near);
    s.principal = principal;
    return s;
}

Model model(std::vector<Site> sites) {
    Model m;
    m.status = 0;
    m.sites = std::move(sites);
    return m;
}

// Rutile's two sites, read as cctbx reads them.
Model rutile() {
    return model({site("Ti", "Ti", 2, {{"O", 1.9472, 0.010}, {"O", 1.9472, 0.010}, {"O", 1.9818, 0.012}, {"Ti", 2.959, 0.011}}),
                  site("O", "O", 4, {{"Ti", 1.9472, 0.010}, {"Ti", 1.9818, 0.010}, {"O", 2.5319, 0.010}})});
}

struct Case {
    const char* what;
    Model back;
    const char* found;  // a part of the first difference, "" for none
};

TEST(StructureMatch, OneStructureInAnySettingAndEachFault) {
    Model split = rutile();
    // The O orbit as two sites of a subgroup, of two positions each.
    split.sites[1].multiplicity = 2;
    split.sites.push_back(split.sites[1]);
    split.sites[2].label = "O2";

    Model edge = rutile();
    // A neighbour just beyond the radius in one reading, just within it in the other.
    edge.sites[1].near.push_back({"O", 3.502, 0.01});
    Model edge_in = rutile();
    edge_in.sites[1].near.push_back({"O", 3.498, 0.01});

    Model moved = rutile();
    moved.sites[0].near[2].distance = 2.05;
    Model lost = rutile();
    lost.sites[1].near.pop_back();
    Model content = rutile();
    content.sites[1].occupancy = 0.5;
    Model swapped_in_shell = rutile();
    std::swap(swapped_in_shell.sites[0].near[0].u_along, swapped_in_shell.sites[0].near[1].u_along);
    Model turned = rutile();
    // The displacement along the long bond given to a short one: the tensor turned.
    std::swap(turned.sites[0].near[1].u_along, turned.sites[0].near[2].u_along);
    Model misfit = rutile();
    misfit.misfit = "R 3 c :H";
    Model flattened = rutile();
    flattened.sites[0].principal = {0.005, 0.01, 0.015};

    const std::vector<Case> cases = {
        {"the same", rutile(), ""},
        {"an orbit split over two sites", split, ""},
        {"bonds of one length in another order", swapped_in_shell, ""},
        {"a moved neighbour", moved, "O neighbour 3 at 2.0500 A where the input has 1.9818 A"},
        {"a lost neighbour", lost, "O neighbour 1 at 2.5319 A in the input, none in the file read back"},
        {"half the O", content, "O in the cell: 2.00 where the input has 4.00"},
        {"a turned tensor", turned, "site Ti (read back Ti): U along the bond to O at 1.947 A"},
        {"other principal values", flattened, "principal U 0.00500 0.01000 0.01500"},
        {"operators that do not fit the cell", misfit, "the group of the file read back, R 3 c :H, does not fit its cell"},
    };
    const Tolerance t{.radius = 3.5, .distance = 0.005, .tensors = true};
    for (const Case& c : cases) {
        const std::vector<std::string> found = differences(rutile(), c.back, t);
        if (std::string(c.found).empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ":\n" << structure_match::joined(found);
        } else {
            ASSERT_FALSE(found.empty()) << c.what;
            EXPECT_NE(found[0].find(c.found), std::string::npos) << c.what << ":\n" << structure_match::joined(found);
        }
    }
    // The primitive cell of a centred one, a third of its volume, holds a third of its positions.
    Model centred = rutile(), primitive = rutile();
    centred.cell = {5, 5, 12, 90, 90, 120};
    primitive.cell = {4.0, 4.0, 4.0, 77.0, 77.0, 77.0};
    const double third = structure_match::volume(centred.cell) / structure_match::volume(primitive.cell);
    primitive.cell[0] = primitive.cell[1] = primitive.cell[2] = 4.0 * std::cbrt(third / 3 * 1.0001);
    for (Site& s : centred.sites) s.multiplicity *= 3;
    EXPECT_TRUE(differences(centred, primitive, t).empty()) << structure_match::joined(differences(centred, primitive, t));
    primitive.sites[1].multiplicity = 1;
    EXPECT_NE(structure_match::joined(differences(centred, primitive, t)).find("O in the cell: 3.00 (in the input's volume) where the input has 12.00"),
              std::string::npos)
        << structure_match::joined(differences(centred, primitive, t));

    // Asked to, a site is found by its label: a site read back under another name, or its
    // neighbours given to another, differs even where the surroundings of the whole agree.
    Model renamed = rutile();
    renamed.sites[1].label = "O1";
    Model swapped = rutile();
    swapped.sites[0].label = "O";
    swapped.sites[1].label = "Ti";
    swapped.sites[0].element = "O";
    Model lower_case = rutile();
    lower_case.sites[0].label = "ti";
    Tolerance by_label = t;
    by_label.labels = true;
    EXPECT_TRUE(differences(rutile(), renamed, t).empty()) << structure_match::joined(differences(rutile(), renamed, t));
    EXPECT_EQ(differences(rutile(), renamed, by_label), std::vector<std::string>{"site O is not read back under its label"});
    EXPECT_NE(structure_match::joined(differences(rutile(), swapped, by_label)).find("site Ti is read back as O where the input has Ti"),
              std::string::npos)
        << structure_match::joined(differences(rutile(), swapped, by_label));
    Model two_o = split;
    two_o.sites[2].near[2].distance = 2.61;
    Model two_o_swapped = two_o;
    std::swap(two_o_swapped.sites[1].label, two_o_swapped.sites[2].label);
    EXPECT_TRUE(differences(two_o, two_o_swapped, t).empty()) << structure_match::joined(differences(two_o, two_o_swapped, t));
    EXPECT_NE(structure_match::joined(differences(two_o, two_o_swapped, by_label))
                  .find("site O (read back O): O neighbour 1 at 2.6100 A where the input has 2.5319 A"),
              std::string::npos)
        << structure_match::joined(differences(two_o, two_o_swapped, by_label));
    EXPECT_TRUE(differences(rutile(), lower_case, by_label).empty()) << structure_match::joined(differences(rutile(), lower_case, by_label));

    // A neighbour at the edge of the radius is compared with its own on the other side of it.
    Model at_edge = rutile();
    at_edge.sites[1].near.push_back({"O", 3.4995, 0.01});
    for (const Model* back : {&edge, &edge_in})
        EXPECT_TRUE(differences(at_edge, *back, t).empty()) << structure_match::joined(differences(at_edge, *back, t));
}

}  // namespace
