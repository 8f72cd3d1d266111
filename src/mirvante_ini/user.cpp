// The user section of the settings file: who works with the program, and whether that
// person is one of the laboratory's staff.
#include <array>
#include <string>

#include "base/Text.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"

namespace SETTINGS_FILE {

namespace {

// The laboratory staff, family names in upper case; the first entry has a role of its own.
// An installation puts its own names here. Being on the list switches on conveniences
// (the run counter, the PDF guide at start-up, ...); it grants no right: anybody may write
// any name into a settings file.
constexpr std::array<std::string_view, 3> STAFF_LIST = {"LABHEAD", "LABSTAFF", "LABGUEST"};

bool apply_user_key(const KeyLine& k) {
    auto& USER = GLOBAL_VARIABLES::USER;
    USER.value_text = k.value_left();
    const std::string& value = USER.value_text;
    if (line_key_is(k, "name")) {
        USER.name = value;
        staff_test(USER.name, GLOBAL_VARIABLES::LAB_USER, GLOBAL_VARIABLES::STAFF_USER);
    } else if (key_is(k, "FirstName")) {
        USER.first_name = value;
    } else if (line_key_is(k, "address")) {
        USER.address = value;
    } else if (key_is(k, "CsdAffiliation") || key_is(k, "Affiliation")) {
        USER.CSD_affiliation = value;
    } else if (key_is(k, "CsdCountry") || key_is(k, "Country")) {
        USER.CSD_country = value;
    } else if (line_key_is(k, "email")) {
        USER.email = value;
    } else if (line_key_is(k, "web")) {
        USER.web = value;
    } else if (line_key_is(k, "team")) {
        USER.team = value;
    } else if (key_is(k, "IdOrcid") || key_is(k, "OrcidId")) {
        USER.orcid = value;
    }
    return true;
}

}  // namespace

// The whole family name must equal an entry: a name that merely begins with a staff name
// ("LABHEADS") is somebody else, and a blank name matches nobody. The flags are only ever
// raised here; the defaults lower them.
void staff_test(std::string_view family_name, bool& lab_user, bool& staff_user) {
    const std::string name = base::to_upper(base::strip(family_name));
    if (name.empty()) return;
    for (std::size_t i = 0; i < STAFF_LIST.size(); ++i) {
        if (STAFF_LIST[i].empty() || name != STAFF_LIST[i]) continue;
        staff_user = true;
        if (i == 0) lab_user = true;
        return;
    }
}

void user_key_block() { run_key_block(apply_user_key); }

void user_end() {
    if (!dumping()) return;
    const auto& USER = GLOBAL_VARIABLES::USER;
    dump("USER_name", USER.name);
    dump("USER_first_name", USER.first_name);
    dump("USER_address", USER.address);
    dump("USER_email", USER.email);
    dump("USER_CSD_affiliation", USER.CSD_affiliation);
    dump("USER_CSD_country", USER.CSD_country);
    dump("USER_web", USER.web);
    dump("USER_team", USER.team);
    dump("USER_orcid", USER.orcid);
}

}  // namespace SETTINGS_FILE
