#pragma once

// Message groups of what a screen reader says of controls that show no words of their own: the
// rows of a table under one column caption, and pictures.
namespace AccessibleNames
{

constexpr int kRow = 630;      // "<column caption>, row <n>"
constexpr int kExamples = 631; // the picture beside the example buttons: "Examples"
// The arrow beside a row of the rule of three: 632 "Directly proportional" (up), 633 "Inversely
// proportional" (down).
constexpr int kDirectlyProportional = 632;
constexpr int kInverselyProportional = 633;

} // namespace AccessibleNames
