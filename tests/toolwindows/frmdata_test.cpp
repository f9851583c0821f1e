#include <gtest/gtest.h>
TEST(frmDataBuild, Placeholder) {}
