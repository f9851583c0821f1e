#pragma once

class Clock;
class MessageBoxes;
class MessageTable;
class NumberText;
class SettingsStore;

// What a document form reaches outside itself, handed in by whoever opens it.
struct DocumentWindowServices {
    SettingsStore& settings;
    const MessageTable& messages;
    MessageBoxes& boxes;
    const NumberText& numbers;
    const Clock& clock;
};
