#pragma once

// GPIO helpers of the system-on-module. On the simulated board a line's state is the
// board's "gpio/<n>_..." values; a line reads back what was written to it unless nxsim
// forces a level ("gpio <n> <level>"). Results: 0 success, -1 failure.
extern "C" {
int export_gpio_to_userspace(int gpio);
int set_gpio_direction(int gpio, int direction);
int set_gpio_value(int gpio, int value);
// The level (0 or 1), -1 when the line is not exported.
int get_gpio_value(int gpio);
}
