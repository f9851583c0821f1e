#pragma once

class ColorPicker;
class FilePicker;
class FileSystem;
class MessageBoxes;

// What the image list editor touches outside itself, built once by its own composition root
// (main.cpp) and handed down; tests hand in fakes.
struct EditorServices {
    MessageBoxes& boxes;
    FilePicker& files;
    ColorPicker& colors;
    // The disk image list files are written to.
    FileSystem& fileSystem;
};
