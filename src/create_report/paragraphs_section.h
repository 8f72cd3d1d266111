// The crystal-study paragraph of the structural report and what it leaves for later sections.
// Only the report unit includes this header.
#pragma once

#include <string>
#include <string_view>

namespace STRUCTURAL_REPORT_MODULE {

// Radiation name in the form of each kind ("?" for a radiation other than Mo or Cu K-alpha).
struct RadiationNames {
    std::string html = "?", latex = "?", text = "?", alltt = "?";
};
inline RadiationNames RADIATION_NAME;
inline std::string MONOCHROMATOR_TEXT;
inline std::string CENTRIC_TEXT = "?";
// The archive's space group is a chiral (Sohncke) group.
inline bool SG_CHIRAL = false;

// What the solution and refinement paragraph chose for this report.
struct RefinementState {
    std::string method;           // "dual-space algorithm" or "direct methods"
    bool shelxl_2014_used = false;
    std::string h_free_elements;  // parents of the refined hydrogen atoms, in words
};
inline RefinementState REFINEMENT_STATE;

// Names, reference and method of the solution and refinement programs for this archive.
void prepare_refinement_paragraph();

// What a Flack value and its uncertainty say about the absolute structure.
enum class FlackDecision { unambiguous, racemic, none };
FlackDecision flack_decision(float value, float esd);
// The twinning sentences (with the reading of the validation page for its chiral centres),
// written before the final-refinement sentence of the kind.
void write_twinning_sentences(bool latex);
// The Flack and chiral-centre sentences after it, and their text (lines ended by '\n').
void write_chirality_sentences(bool latex);
std::string chirality_lines_text(bool latex);

// The validation sentence for the alert levels of the page ("" for none), the sentence
// written for the saved page, and the reference list after the paragraph.
std::string validation_sentence(std::string_view levels);
void write_validation_sentence(bool latex);
// The deposition sentence, for the first staff user with the deposition setting on.
void write_deposition_sentence(bool latex);
void write_reference_list(bool latex);
// A DOI as a LaTeX \href target: percent-encoded outside the URL characters it may keep.
std::string doi_for_latex(std::string_view doi);

// The radiation names for an archive radiation type (only its first five characters count).
RadiationNames radiation_names(std::string_view radiation_type);
// The stored monochromator text: enclosed in single quotes unless it already is.
std::string quoted_monochromator(std::string_view text);
// The printed monochromator: between the first and last quote, "graphite" with " monochromator".
std::string monochromator_text(std::string_view stored);

}  // namespace STRUCTURAL_REPORT_MODULE
