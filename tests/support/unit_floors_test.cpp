// The floors check: on a small tree it passes what keeps the order and names an upward include, a
// cycle and a unit left out of the list; on the project's own tree every layer keeps its floors.
#include "tests/support/unit_floors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

// Whether some fault holds every one of the words.
bool some_fault_holds(const std::vector<std::string>& faults, const std::vector<std::string>& words) {
    for (const std::string& f : faults) {
        bool all = true;
        for (const std::string& w : words) all = all && f.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// A layer "base" of four units on two floors: Alpha on the ground; Beta (a folder with its face
// header), Gamma and Delta (a folder) above it, in that order. Beta includes Alpha and a part of
// its own; Gamma includes Alpha and Beta; an include of another layer is no concern of this one.
class FloorsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/unit-floors-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root_ = templ;
        write("base/Alpha.h", "#pragma once\n");
        write("base/Alpha.cpp", "#include \"base/Alpha.h\"\n#include \"zanf/Other.h\"\n");
        write("base/Beta.h", "#pragma once\n#include \"base/Beta/Inner.h\"\n");
        write("base/Beta/Inner.h", "#pragma once\n");
        write("base/Beta/Part.cpp", "#include \"base/Beta.h\"\n  #  include \"base/Alpha.h\"\n");
        write("base/Gamma.h", "#pragma once\n");
        write("base/Gamma.cpp", "#include \"base/Gamma.h\"\n#include \"base/Alpha.h\"\n#include \"base/Beta.h\"\n");
        write("base/Delta.h", "#pragma once\n");
        write("base/Delta/Part.h", "#pragma once\n");
        write("base/Delta/Part.cpp", "#include \"base/Delta/Part.h\"\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    void add_line(const std::string& rel, const std::string& line) {
        std::ofstream(root_ / rel, std::ios::app) << line << "\n";
    }
    std::vector<std::string> faults(const std::string& units_of_floor_2 = "`Beta`, `Gamma`, `Delta`") const {
        const std::string architecture =
            "# Architecture\n\n## Floors\n\nA unit includes only units listed before it.\n\n### base/\n\n"
            "1. **Ground.** Stands on the standard library (`std`, not a unit). Units: `Alpha`.\n"
            "2. **Upper.** Stands on `Alpha`. Units: " + units_of_floor_2 + ".\n\n"
            "### zanf/\n\n1. **Other.** Units: `Other`.\n\n## Units\n\n### base\n\n- `base/Omega.h` - not a floor\n";
        return unit_floors::floor_faults(root_, architecture, "base");
    }
    fs::path root_;
};

TEST_F(FloorsFixture, TreeThatKeepsItsFloorsHasNoFault) {
    const std::vector<std::string> found = faults();
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST_F(FloorsFixture, UpwardIncludeIsNamedWithBothFloors) {
    // Alpha reaches up to a part header of Delta: no cycle, one include against the order.
    add_line("base/Alpha.cpp", "#include \"base/Delta/Part.h\"");
    // Beta reaches Delta, listed after it on its own floor.
    add_line("base/Beta/Part.cpp", "#include \"base/Delta.h\"");
    const std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_TRUE(some_fault_holds(found, {"base/Alpha.cpp includes base/Delta/Part.h", "unit Alpha (floor 1 \"Ground\")",
                                         "unit Delta (floor 2 \"Upper\")"}))
        << joined(found);
    EXPECT_TRUE(some_fault_holds(found, {"base/Beta/Part.cpp includes base/Delta.h", "unit Beta (floor 2",
                                         "unit Delta (floor 2"}))
        << joined(found);
}

TEST_F(FloorsFixture, CycleIsNamedAsOne) {
    // Delta standing on Gamma is in order; Gamma reaching back up to Delta closes a cycle.
    add_line("base/Delta/Part.cpp", "#include \"base/Gamma.h\"");
    add_line("base/Gamma.cpp", "#include \"base/Delta.h\"");
    const std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_TRUE(some_fault_holds(found, {"base/Gamma.cpp includes base/Delta.h", "not listed before"})) << joined(found);
    EXPECT_TRUE(some_fault_holds(found, {"include cycle among units Delta Gamma", "base/Delta/Part.cpp includes base/Gamma.h",
                                         "base/Gamma.cpp includes base/Delta.h"}))
        << joined(found);
}

TEST_F(FloorsFixture, UnitsMissingFromTheListOrFromTheTreeAreNamed) {
    write("base/Epsilon.h", "#pragma once\n#include \"base/Delta.h\"\n");
    write("base/Epsilon.cpp", "#include \"base/Epsilon.h\"\n");
    std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("unit Epsilon is not listed"), std::string::npos) << found[0];

    found = faults("`Beta`, `Gamma`, `Delta`, `Epsilon`, `Zeta`, `Beta`");
    EXPECT_TRUE(some_fault_holds(found, {"unit Zeta is listed but has no file"})) << joined(found);
    EXPECT_TRUE(some_fault_holds(found, {"unit Beta is listed twice"})) << joined(found);
    EXPECT_EQ(found.size(), 2u) << joined(found);
}

TEST(FloorsList, ListWithoutItsSectionOrLayerIsAFault) {
    std::vector<std::string> faults;
    EXPECT_TRUE(unit_floors::read_floors("# Architecture\n\n## Units\n", "base", faults).empty());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("no \"## Floors\" section"), std::string::npos) << faults[0];

    faults.clear();
    const auto listed = unit_floors::read_floors(
        "## Floors\n\n### zanf/\n\n1. **A.** Units: `X`, `Y`.\n3. **C.** Units: `Z`.\n4. **D.** No list.\n", "zanf", faults);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[1].unit, "Y");
    EXPECT_EQ(listed[1].floor, 1);
    EXPECT_EQ(listed[2].floor_name, "C");
    EXPECT_EQ(listed[2].rank, 2);
    EXPECT_TRUE(some_fault_holds(faults, {"floor 3 stands where floor 2 is due"})) << joined(faults);
    EXPECT_TRUE(some_fault_holds(faults, {"floor 4 lists no units"})) << joined(faults);

    faults.clear();
    unit_floors::read_floors("## Floors\n\n### zanf/\n\n1. **A.** Units: `X`.\n", "src", faults);
    EXPECT_TRUE(some_fault_holds(faults, {"no \"### src/\" part"})) << joined(faults);
}

// The project's own tree, found beside the tests' data, and its architecture text.
class ProjectFloors : public ::testing::TestWithParam<const char*> {};

TEST_P(ProjectFloors, LayerKeepsItsFloors) {
    const fs::path root = fs::path(MIRVANTE_TEST_DATA).parent_path().parent_path();
    std::ifstream in(root / "ARCHITECTURE.md", std::ios::binary);
    ASSERT_TRUE(in) << (root / "ARCHITECTURE.md");
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<std::string> found = unit_floors::floor_faults(root, text.str(), GetParam());
    EXPECT_TRUE(found.empty()) << joined(found);
}

INSTANTIATE_TEST_SUITE_P(Layers, ProjectFloors, ::testing::Values("base", "zanf", "src"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
