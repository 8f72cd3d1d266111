// The number texts: the free-format reader (reals, doubles, integers and texts, in one list
// and over records), numbers of a line, values with uncertainties ("1.2345(12)"), the half unit
// of the last decimal a number text writes (exponents of any size, "0.3E-2147483648") and the
// fraction and expression texts ("3/4", "x-2y", "a-b,a+b,c;1/2,0,0").
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "fuzz/support.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_dist.h"
#include "src/read_CFL.h"
#include "zanf/Text_Tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run("", false);

    float f = 0;
    double d = 0;
    int i = 0;
    std::string s;
    base::read_free(text, f, d, i, s);
    std::array<float, 8> fs{};
    std::array<int, 8> is{};
    base::read_free_array(text, fs.data(), static_cast<int>(fs.size()));
    base::read_free_array(text, is.data(), static_cast<int>(is.size()));
    std::vector<std::string> records;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = text.find('\n', at);
        records.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    base::read_free_records(records, fs.data(), static_cast<int>(fs.size()));
    base::read_free_records(records, is.data(), static_cast<int>(is.size()));
    READ_CFL::read_real_item(text, f);

    std::array<float, 20> values{}, esds{};
    std::array<int, 20> ints{};
    int count = 0;
    Text_Tools::GETNUM(text, values, ints, count);
    Text_Tools::Read_Values_With_Esd(text, values, esds, count);
    GET_ESD_R(text);
    rounding_of_number_text(text);
    float value = 0, esd = 0;
    MACROS_MODULE::GET_VALUE_ESD(text, value, esd);
    GET_DISTANCE(text, f);
    GET_ANGLE(text, f);

    Text_Tools::Read_Fraction_Value(text);
    Text_Tools::Vec3 v{};
    Text_Tools::Mat3 m{};
    Text_Tools::Read_Linear_Expression(text, v, "xyz");
    Text_Tools::Read_Expression_Triplet(text, m, "xyz");
    Text_Tools::Read_Setting_Text(text, m, v);
    return 0;
}
