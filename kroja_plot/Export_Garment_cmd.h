// Export_Garment_cmd.h: "Kroja:Export:AAMA" and "Kroja:Export:ASTM" — the drawing's pieces (or the selected
// ones) written as a pattern DXF in the sample size with its grade-rule file beside it, or as the nest.
#pragma once

#include "exchange/GarmentStyle.h"
#include "module/cmd.h"

class Export_Garment_cmd : public cmd {
 public:
  void Execute() override;

 protected:
  Export_Garment_cmd(const wchar_t* englishName, const wchar_t* polishName, GarmentFlavour flavour)
      : cmd(englishName, polishName, 1), flavour(flavour) {}
  GarmentFlavour flavour;
};

class Export_AAMA_cmd : public Export_Garment_cmd {
 public:
  Export_AAMA_cmd() : Export_Garment_cmd(L"Kroja:Export:AAMA", L"Kroja:Eksport:AAMA", GarmentFlavour::Aama) {}
};

class Export_ASTM_cmd : public Export_Garment_cmd {
 public:
  Export_ASTM_cmd() : Export_Garment_cmd(L"Kroja:Export:ASTM", L"Kroja:Eksport:ASTM", GarmentFlavour::Astm) {}
};
