#include <gtest/gtest.h>

#include "calc/fpu.h"

int main(int argc, char** argv) {
    calc::fpu::EnterCalculationMode();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
