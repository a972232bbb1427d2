#pragma once

class TFightField;

// Makes the field the one the fighters ask (nullptr: none).
void InstallFieldForFighters(TFightField* field);
