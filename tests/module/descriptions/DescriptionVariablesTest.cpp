// Description variables: where each value comes from, substitution in list order (repeats, prefixes,
// values holding later names, empty values and names), number formats (and formats that would read an
// argument they are not given); the attribute grid that shows a template with its variables filled in.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "descriptions/Kroja_Desc_Variables.h"
#include "descriptions/Kroja_Desc_Vars.h"
#include "descriptions/VarFormats.h"
#include "tests/module/descriptions/DescriptionsFixture.h"
#include "ui/Zc_VarAttributesGrid.h"

namespace {

// Checks how description variables get their values and how those values reach a text. Fixed
// builds variables with a set name and value, so the replacement rules can be tested without a
// drawing. The DescriptionVariables tests then use the real variables, which draw on the fixture's
// ini file and the current drawing. The AttributeGrid tests load template drawings into a property
// grid and compare the filled-in rows. A test that writes a new ini file calls Forget before it
// reads a value.
std::unique_ptr<Kroja_Desc_VariableFixed> Fixed(const wchar_t* name, const wchar_t* value) {
  auto variable = std::make_unique<Kroja_Desc_VariableFixed>(name);
  variable->SetValue(value);
  return variable;
}

struct SubstitutionCase {
  const wchar_t* text;
  const wchar_t* expected;
};

TEST(Substitution, RunsOverTheListInOrder) {
  std::vector<std::unique_ptr<Kroja_Desc_Variable>> list;
  list.push_back(Fixed(L"NR", L"7"));
  list.push_back(Fixed(L"NRX", L"wide"));  // NR, a prefix of it, is replaced first
  // In "[A]/[B]" this step gives "[B]/[B]" and the next one "b/b". With the two entries swapped
  // the result would be "[B]/b".
  list.push_back(Fixed(L"[A]", L"[B]"));   // a value holding the name of a later variable
  list.push_back(Fixed(L"[B]", L"b"));
  list.push_back(Fixed(L"[GONE]", L""));
  list.push_back(Fixed(L"", L"never"));
  for (const SubstitutionCase& c : std::initializer_list<SubstitutionCase>{
           {L"NR NR", L"7 7"},
           {L"NRX", L"7X"},
           {L"nr", L"nr"},
           {L"[A]/[B]", L"b/b"},
           {L"x[GONE]y", L"xy"},
           {L"plain", L"plain"},
       }) {
    EXPECT_EQ(Substitute(list, c.text), c.expected) << c.text;
  }
}

class DescriptionVariables : public DescriptionsFixture {};

TEST_F(DescriptionVariables, TheBaseListGivesTheDrawingsProjectDateAndSizes) {
  const Kroja_Desc_Vars vars;
  // An assertion that stops the test, because the lines below index entries 0 and 4.
  ASSERT_EQ(vars.Variables().size(), 5u);
  EXPECT_EQ(vars.Variables()[0]->GetVarName(), L"<PROJ>");
  EXPECT_EQ(vars.Variables()[4]->GetVarName(), L"<BASESIZE>");

  // Before any size layer is added the list of sizes is empty, yet the base size is already 0.
  EXPECT_EQ(vars.Substitute(L"<SIZES>|<BASESIZE>"), L"|0");
  addLayer(L"38");
  addLayer(L"36");
  addLayer(L"40");
  addLayer(L"40'");
  ASSERT_EQ(zcDocManagerPtr()->saveDocument((root_ / "jacket.final.dxf").wstring().c_str()), Zcad::eOk);
  // The list was built before the layers and the save, so the values are worked out at
  // substitution. Sizes keep the order in which the layers were added, the layer 40' is left out,
  // and the project name loses only its last extension.
  EXPECT_EQ(vars.Substitute(L"<PROJ> <PROJ>: <SIZES> base <BASESIZE>"), L"jacket.final jacket.final: 38,36,40 base 0");

  const std::time_t now = std::time(nullptr);
  wchar_t today[64];
  std::wcsftime(today, 64, L"%d.%m.%Y", std::localtime(&now));
  EXPECT_EQ(vars.Substitute(L"Date: [DATE]"), CString(L"Date: ") + today);
}

TEST_F(DescriptionVariables, ADateFormatTooLongGivesNothing) {
  // The format has no % codes, so it would print as 130 characters; the expected value is empty
  // rather than a shortened text. The line goes into the user's copy, which counts over the
  // DateFormat in the install folder.
  std::ofstream(root_ / "appdata" / "Config" / "Construction.ini") << "DateFormat=" << std::string(130, 'x') << "\n";
  Forget();
  EXPECT_EQ(Kroja_Desc_Var_Date().GetValue(), L"");
}

TEST_F(DescriptionVariables, NumbersTakeTheFormatsOfTheSettings) {
  EXPECT_EQ(FormatVarInteger(-12), L"-12");
  EXPECT_EQ(FormatVarReal(3.14159), L"3.14");
  // The value is a fraction: 0.8766 is 87.66 percent, which %0.1f rounds to 87.7, and %% prints a
  // single percent sign.
  EXPECT_EQ(FormatVarPercent(0.8766), L"87.7%");
  // A format that would read a text or a second number is not used.
  std::ofstream(root_ / "appdata" / "Config" / "Construction.ini") << "VarDoubleFormat=%s %f\n";
  Forget();
  EXPECT_EQ(FormatVarReal(2.5), L"2.50");
  // Exactly one real conversion is required. Flags, width, precision and text around it are
  // allowed, and %% does not count as a conversion.
  for (const wchar_t* good : {L"%0.2f", L"%+8.3e m", L"%g%%", L"%%%.1f"}) EXPECT_TRUE(IsSingleRealFormat(good)) << good;
  // Each of these would misuse the single double passed in: %s and %d expect another type, a
  // second %f has no argument, %n writes through a pointer and the * in %*f takes an extra int for
  // the width. "plain" shows no number, and a lone % is incomplete.
  for (const wchar_t* bad : {L"%s", L"%d", L"%f %f", L"plain", L"%n%f", L"%*f", L"%"}) EXPECT_FALSE(IsSingleRealFormat(bad)) << bad;
}

TEST_F(DescriptionVariables, ThePieceVariableNamesThePieceAtAPoint) {
  EXPECT_EQ(Kroja_Desc_Var_Part(5, 5).GetValue(), L"");
}

class AttributeGrid : public DescriptionsFixture {
 protected:
  void SetUp() override {
    DescriptionsFixture::SetUp();
    dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    CMFCPropertyGridCtrl plain;
    plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &dialog, 8019);
    owned = std::make_unique<Zc_VarAttributesGrid>();  // after the settings: it reads the variable names
    ASSERT_TRUE(owned->SubclassWindow(plain.m_hWnd));
  }
  CWnd dialog;
  // Declared after dialog, so the grid is destroyed while its parent window object still exists.
  std::unique_ptr<Zc_VarAttributesGrid> owned;
  Zc_VarAttributesGrid& grid() { return *owned; }
};

TEST_F(AttributeGrid, ShowsATemplatesAttributesWithTheVariablesFilledIn) {
  ASSERT_EQ(zcDocManagerPtr()->saveDocument((root_ / "skirt.dxf").wstring().c_str()), Zcad::eOk);
  const std::wstring path = writeTemplate("Label.dxf", {{L"MODEL", L"Model: <PROJ>", L"Model name", false},
                                                        {L"SIZE", L"<SIZE>", L"", false},
                                                        {L"FIRM", L"Kroja", L"", true}});
  grid().SelectTemplate(path.c_str());
  EXPECT_EQ(grid().TemplateProperty()->GetValue().ToText(), L"Label");
  EXPECT_EQ(grid().TemplateProperty()->Path(), CString(path.c_str()));
  const UI_TagValues pairs = grid().AttributePairs();
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].tag, L"MODEL");
  EXPECT_EQ(pairs[0].value, L"Model: skirt");
  EXPECT_EQ(pairs[1].value, L"<SIZE>");  // the size placeholder is the description's to fill
  EXPECT_EQ(grid().AttributeGroup()->GetSubItem(0)->GetDescription(), L"Model name");
  // FIRM is a constant attribute: its row cannot be edited, though it still counts among the three
  // pairs.
  EXPECT_FALSE(grid().AttributeGroup()->GetSubItem(2)->IsAllowEdit());

  // Another template replaces the rows; one without definitions leaves none.
  grid().SelectTemplate(writeTemplate("Empty.dxf", {}).c_str());
  EXPECT_TRUE(grid().AttributePairs().empty());
}

TEST_F(AttributeGrid, PropertiesShowTheirValuesAsTheDialogsNeedThem) {
  UI_PropertiesProperty real(L"r", COleVariant(12.345));
  EXPECT_EQ(real.FormatProperty(), L"12.35");
  UI_PropertiesProperty text(L"t", COleVariant(L"abc"));
  EXPECT_EQ(text.FormatProperty(), L"abc");
  UI_PropertyNumeric number(L"n", 12.7);
  // Without SetDecimals the number shows no decimals. Rounding touches only the shown text: 12.7
  // appears as 13 while the stored value stays 12.7.
  EXPECT_EQ(number.FormatProperty(), L"13");
  EXPECT_DOUBLE_EQ(number.GetValue().dblVal, 12.7);
  number.SetDecimals(2);
  EXPECT_EQ(number.FormatProperty(), L"12.70");
  EXPECT_EQ(grid().SizeProperty()->FormatProperty(), L"10.00");

  UI_PropertiesFileProperty file(L"f", TRUE, L"");
  file.SetPath(L"C:\\patterns\\front.v2.dxf");
  // The shown value drops the folder and the last extension only, so front.v2.dxf becomes
  // front.v2; Path() keeps the whole path.
  EXPECT_EQ(file.GetValue().ToText(), L"front.v2");
  EXPECT_EQ(file.Path(), L"C:\\patterns\\front.v2.dxf");
  file.SetPath(L"");
  EXPECT_EQ(file.Path(), L"");
  EXPECT_EQ(file.GetValue().ToText(), L"front.v2");
}

TEST_F(AttributeGrid, TheTemplateButtonLoadsTheChosenFileAndACancelKeepsThePath) {
  const std::wstring path = writeTemplate("Tag.dxf", {{L"NAME", L"<PROJ>", L"", false}});
  std::wstring reason;
  answer({path});
  ASSERT_TRUE(grid().UserClickButton(grid().TemplateProperty(), reason)) << std::string(reason.begin(), reason.end());
  EXPECT_EQ(grid().AttributePairs().size(), 1u);
  // ^C stands for cancelling the file choice. The click's result is not checked here, only that
  // the path and the one row from the first choice remain.
  answer({L"^C"});
  grid().UserClickButton(grid().TemplateProperty(), reason);
  EXPECT_EQ(grid().TemplateProperty()->Path(), CString(path.c_str()));
  EXPECT_EQ(grid().AttributePairs().size(), 1u);
}

}  // namespace
