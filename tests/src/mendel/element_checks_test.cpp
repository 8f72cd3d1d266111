// The element checks: symbols, formula species, atomic numbers, the stripping of an ion's
// charge and the display form of a symbol.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mendel.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace {

class ElementChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    }
};

TEST_F(ElementChecksTest, SymbolsAndSpecies) {
    const struct {
        const char* text;
        bool symbol, species;
    } cases[] = {
        {"FE", true, true}, {"Fe", true, true}, {"fe", true, true}, {"D", true, true},
        // Nobelium is a symbol, but in an upper-cased formula NO is nitrogen and oxygen.
        {"NO", true, false},
        // Element 103 is held as LR: LW names nothing.
        {"LR", true, true}, {"LW", false, false},
        // The slots without an element have blank symbols; a blank text is no element.
        {"", false, false}, {"    ", false, false},
        {"XX", false, false}, {"FE3+", false, false}, {"SN0", false, false},
    };
    for (const auto& c : cases) {
        std::string symb_car = "????";
        bool ok = !c.symbol;
        VERIF_ATOMIC_SYMBOL(c.text, symb_car, ok);
        EXPECT_EQ(ok, c.symbol) << c.text;
        EXPECT_EQ(symb_car, base::trim(c.text)) << "the case given is kept";
        ok = !c.species;
        VERIF_ATOMIC_SPECIES(c.text, ok);
        EXPECT_EQ(ok, c.species) << c.text;
    }
}

TEST_F(ElementChecksTest, AtomicNumbers) {
    const struct {
        const char* text;
        bool ok;
        int number;           // 77 stands for "left as it was"
        const char* after;    // the text afterwards
        bool read_failed;
    } cases[] = {
        {"26", true, 26, "FE", false}, {"1", true, 1, "H", false}, {"98", true, 98, "CF", false},
        {"201", true, 201, "D", false},
        // Above californium the table is reached by symbol only.
        {"99", false, -999, "99", false}, {"103", false, -999, "103", false}, {"200", false, -999, "200", false},
        {"202", false, -999, "202", false},
        {"0", false, 0, "0", false}, {"-5", false, -5, "-5", false},
        {"FE", false, 77, "FE", true}, {"FE3+", false, 77, "FE3+", true},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        int number = 77;
        bool ok = !c.ok;
        VERIF_ATOMIC_NUMBER(text, number, ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(base::trim(text), c.after) << c.text;
        EXPECT_EQ(GLOBAL_VARIABLES::IER != 0, c.read_failed) << c.text;
    }
}

TEST_F(ElementChecksTest, ChargeStrippingAndDisplayForm) {
    const struct {
        const char* text;
        const char* stripped;
    } strip[] = {
        {"FE3+", "FE  "}, {"O2- ", "O   "}, {"CU+2", "CU  "},
        // The digit 0 stays: SN10 becomes SN0, which is no symbol.
        {"SN10", "SN0 "}, {"-5  ", "    "}, {"+", " "}, {"Fe", "Fe"},
    };
    for (const auto& c : strip) {
        std::string text = c.text;
        VERIF2_ATOMIC_SYMBOL(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
    const struct {
        const char* symbol;
        const char* shown;
    } display[] = {
        {"FE", "Fe  "}, {"C", "C   "}, {"C ", "C   "}, {"CU+2", "Cu+2"}, {"fe+3", "Fe+3"},
        {"59", "59  "}, {"", "    "}, {"    ", "    "}, {"FE3+X", "Fe3+"},
    };
    for (const auto& c : display) EXPECT_EQ(SYMBOL_TO_WRITE(c.symbol), c.shown) << c.symbol;
}

}  // namespace
