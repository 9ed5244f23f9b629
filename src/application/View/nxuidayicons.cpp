/*
 * Turns an icon identifier and the background it is drawn on into a Qt resource path for the day
 * theme. getIcon picks one of two lookups: home tiles go through homeTileImage and a short list
 * searched by identifier, other backgrounds through dayImage and a table indexed by position. Both
 * lookups return a path relative to a common root, or an empty string for no picture, and getIcon
 * adds the root. The tables are constant, so a lookup changes no state.
 */
#include "View/nxuidayicons.h"

#include <array>

namespace NxView {

namespace {

// Joined directly to a table path, so the trailing slash has to stay and table paths must not
// begin with one. Both strings are set up during static initialisation, so getIcon must not be
// called from another source file's static initialiser.
const QString tc_c_dayIconsRoot = QStringLiteral(":/NxApp/images/");
// Already a complete path, which getIcon returns without adding the root. It replaces a home tile
// that has no entry, where the other backgrounds would get an empty string.
const QString tc_c_dayIconsError = QStringLiteral(":/NxApp/images/White/icon_error");

// Identifier n at index n - 1.
constexpr std::array<const char*, 296> tc_c_dayIconsTable{{
    "Black/icon_a", // 1
    "Black/icon_a_reverse", // 2
    "Black/icon_about", // 3
    "Black/icon_alarm", // 4
    "Black/icon_alarm_disabled", // 5
    "Black/icon_amax", // 6
    "Black/icon_amax_disabled", // 7
    "Black/icon_amin", // 8
    "Black/icon_amin_disabled", // 9
    "Black/New/icon_append_char", // 10
    "Black/New/icon_arms", // 11
    "Black/icon_arrow_down", // 12
    "Black/icon_arrow_left", // 13
    "Black/icon_arrow_left_right", // 14
    "Black/icon_arrow_right", // 15
    "Black/icon_arrow_up", // 16
    "Black/icon_arrow_up_down", // 17
    "Black/icon_back", // 18
    "Black/icon_backspace", // 19
    "Black/New/icon_balance", // 20
    "Black/icon_battery-0", // 21
    "Black/icon_battery-1", // 22
    "Black/icon_battery-2", // 23
    "Black/icon_battery-3", // 24
    "Black/icon_battery-4", // 25
    "Black/icon_battery-5", // 26
    "Black/icon_battery-unknowned", // 27
    "Black/icon_battery-red", // 28
    "Black/icon_big_u", // 29
    "Black/icon_big_v", // 30
    "Black/icon_bluetooth_off", // 31
    "Black/icon_bluetooth_on", // 32
    "Black/icon_bluetooth_paired", // 33
    "Black/New/icon_bulb", // 34
    "Black/icon_calcul", // 35
    "Black/icon_calendar", // 36
    "Black/icon_calendar1", // 37
    "Black/icon_calendar2", // 38
    "Black/icon_calendar3", // 39
    "Black/icon_calendar4", // 40
    "Black/icon_calendar5", // 41
    "Black/icon_calendar6", // 42
    "Black/icon_calendar7", // 43
    "Black/icon_calendar8", // 44
    "Black/icon_capa", // 45
    "Black/icon_cf", // 46
    "Black/icon_checkboxchecked", // 47
    "Black/icon_checkboxchecked_disabled", // 48
    "Red/icon_checkboxchecked", // 49
    "Black/icon_checkboxunchecked", // 50
    "Black/icon_checkboxunchecked_disabled", // 51
    "Red/icon_checkboxunchecked", // 52
    "Black/icon_clockerwise", // 53
    "Black/icon_colorsa", // 54
    "Black/icon_colorsv", // 55
    "Black/New/icon_configure", // 56
    "Black/New/icon_configure_disabled", // 57
    "Black/icon_counterclockerwise", // 58
    "Black/icon_currencies_wheel", // 59
    "Black/icon_time", // 60
    "Black/icon_delete", // 61
    "Black/icon_delete_disabled", // 62
    "Black/icon_delete_enter", // 63
    "Black/New/icon_dice", // 64
    "Black/New/icon_dip", // 65
    "Black/icon_display", // 66
    "Black/New/icon_duplicate", // 67
    "Black/icon_ejection", // 68
    "Black/icon_ejection_disabled", // 69
    "Black/icon_energy", // 70
    "Black/icon_energy_consumed", // 71
    "Black/icon_energy_consumed_disabled", // 72
    "Black/icon_energy_generated", // 73
    "Black/icon_energy_generated_disabled", // 74
    "Black/icon_enter", // 75
    "Black/icon_ethernet", // 76
    "Black/icon_ethernet_off", // 77
    "Black/icon_ethernet_on", // 78
    "Black/icon_ethernet_stop", // 79
    "Black/New/icon_eye", // 80
    "Black/New/icon_eye_disabled", // 81
    "Black/icon_figures_wheel", // 82
    "Black/icon_filter", // 83
    "Black/icon_filter_disabled", // 84
    "Black/icon_flag_mini", // 85
    "Black/icon_folder", // 86
    "Black/New/icon_freq", // 87
    "Black/New/icon_50Hz", // 88
    "Black/New/icon_60Hz", // 89
    "Black/icon_fresnel", // 90
    "Black/icon_fresnel_red", // 91
    "Black/icon_gsm", // 92
    "Black/icon_gsm_level0", // 93
    "Black/icon_gsm_level1", // 94
    "Black/icon_gsm_level2", // 95
    "Black/icon_gsm_level3", // 96
    "Black/icon_gsm_level4", // 97
    "Black/New/icon_harmonic", // 98
    "Black/icon_help", // 99
    "Black/icon_help1", // 100
    "Black/icon_help2", // 101
    "Black/icon_help3", // 102
    "Black/icon_help4", // 103
    "Black/icon_help5", // 104
    "Black/icon_help6", // 105
    "Black/icon_help7", // 106
    "Black/icon_help_disabled", // 107
    "Black/icon_home", // 108
    "Black/icon_home_update", // 109
    "Black/icon_hookup", // 110
    "Black/icon_hourglass", // 111
    "Black/icon_inrush", // 112
    "Black/icon_inter_harmonic", // 113
    "Black/icon_inter_harmonic_disabled", // 114
    "Black/icon_inside", // 115
    "Black/memoire_interne", // 116
    "Black/New/icon_interrupt", // 117
    "Black/icon_hrx", // 118
    "Black/icon_kbBackspace", // 119
    "Black/icon_kbClear", // 120
    "Black/icon_ko", // 121
    "Black/icon_language", // 122
    "Black/icon_letters_upcase_wheel", // 123
    "Black/icon_letters_lowcase_wheel", // 124
    "Black/icon_lcd", // 125
    "Black/New/icon_list", // 126
    "Black/icon_mail", // 127
    "Black/icon_max", // 128
    "Black/icon_max_disabled", // 129
    "Black/icon_message", // 130
    "Black/icon_carte_memoire", // 131
    "Black/icon_min", // 132
    "Black/icon_min_disabled", // 133
    "Black/icon_minmax", // 134
    "Black/icon_memory", // 135
    "Black/icon_memory_disabled", // 136
    "Black/icon_monitoring", // 137
    "Black/icon_monitoring_alarm", // 138
    "Black/icon_monitoring_transient", // 139
    "Black/icon_monitoring_trend", // 140
    "Black/icon_money", // 141
    "Black/New/icon_motor", // 142
    "Black/icon_msv_3k", // 143
    "Black/icon_msv_3k_disabled", // 144
    "Black/icon_msv_150k", // 145
    "Black/icon_network", // 146
    "Black/icon_nominal_values", // 147
    "Black/icon_not_saturated", // 148
    "Black/icon_ok", // 149
    "Black/icon_padlock_locked", // 150
    "Black/icon_padlock_locked_mini", // 151
    "Black/icon_padlock_unlocked", // 152
    "Black/icon_page1", // 153
    "Black/icon_page2", // 154
    "Black/icon_page3", // 155
    "Black/icon_page4", // 156
    "Black/icon_page5", // 157
    "Black/icon_page_next", // 158
    "Black/icon_page_next_disabled", // 159
    "Black/icon_page_prev", // 160
    "Black/icon_page_prev_disabled", // 161
    "Black/icon_pause", // 162
    "Black/icon_pause_mini", // 163
    "Black/icon_pf", // 164
    "Black/icon_pf_disabled", // 165
    "Black/icon_photo", // 166
    "Black/icon_photo_disabled", // 167
    "Black/icon_photo_taken", // 168
    "Black/icon_photo_blink", // 169
    "", // 170
    "Black/icon_power", // 171
    "Black/icon_power_disabled", // 172
    "Black/icon_profile", // 173
    "Black/icon_profile_1", // 174
    "Black/icon_profile_2", // 175
    "Black/icon_profile_3", // 176
    "Black/icon_profile_4", // 177
    "Black/New/icon_pwm", // 178
    "Black/icon_quickstart", // 179
    "Black/icon_quickstart_disabled", // 180
    "Black/icon_quickstart_conf", // 181
    "Black/icon_quickstart_conf_disabled", // 182
    "Black/icon_language", // 183
    "Black/icon_radiobutton_checked", // 184
    "Black/icon_radiobutton_unchecked", // 185
    "Black/icon_ratios", // 186
    "Black/New/icon_rename", // 187
    "Black/New/icon_rename_disabled", // 188
    "Black/icon_reverse_sensor", // 189
    "Black/icon_rms", // 190
    "Black/icon_rtvalues", // 191
    "Black/New/icon_rvc", // 192
    "Black/icon_saturated", // 193
    "Black/icon_sdtousb", // 194
    "Black/icon_sdtousb_disabled", // 195
    "Black/icon_self", // 196
    "Black/icon_send_mail", // 197
    "Black/icon_send_mail_disabled", // 198
    "Black/icon_setup", // 199
    "Black/icon_setup1", // 200
    "Black/icon_setup2", // 201
    "Black/icon_setup_red", // 202
    "Black/icon_petit_u", // 203
    "Black/icon_petit_v", // 204
    "Black/icon_small_v_ground", // 205
    "Black/icon_small_v_neutre", // 206
    "Black/icon_start", // 207
    "Black/icon_start_mini", // 208
    "Black/icon_start_disabled", // 209
    "Black/icon_sum", // 210
    "Black/icon_summary", // 211
    "Black/New/icon_swell", // 212
    "Black/icon_symbols_full_wheel", // 213
    "Black/icon_symbols_short_wheel", // 214
    "Black/icon_symbols_short2_wheel", // 215
    "Black/icon_template", // 216
    "Black/icon_thd", // 217
    "Black/icon_timesync_gps_on", // 218
    "Black/icon_timesync_gps_off", // 219
    "Black/icon_timesync_gps_lock", // 220
    "Black/icon_timesync_gps_sat_on", // 221
    "Black/icon_timesync_gps_sat_off", // 222
    "Black/icon_timesync_ntp_on", // 223
    "Black/icon_timesync_ntp_off", // 224
    "Black/icon_timesync_ntp_lock", // 225
    "Black/icon_time_zone", // 226
    "Black/icon_transient", // 227
    "Black/icon_transient_disabled", // 228
    "Black/icon_surge", // 229
    "Black/icon_surge_disabled", // 230
    "Black/icon_trend", // 231
    "Black/icon_trend1", // 232
    "Black/icon_trend2", // 233
    "Black/icon_trend3", // 234
    "Black/icon_trend4", // 235
    "Black/icon_trend_disabled", // 236
    "Black/icon_trend_start", // 237
    "Black/icon_trend_next", // 238
    "Black/icon_trend_previous", // 239
    "Black/icon_trend_from_to", // 240
    "Black/icon_trend_from_to_disable", // 241
    "Black/icon_enter_transfer", // 242
    "Black/icon_enter_transfer_disabled", // 243
    "Black/icon_tube", // 244
    "Black/icon_tube_disabled", // 245
    "Black/icon_u", // 246
    "Black/icon_u_disabled", // 247
    "Black/icon_update", // 248
    "Black/icon_update_disabled", // 249
    "Black/icon_usb", // 250
    "Black/icon_usb_off", // 251
    "Black/icon_usb_on", // 252
    "Black/icon_usb_key_off", // 253
    "Black/icon_usb_key_on", // 254
    "Black/icon_v", // 255
    "Black/icon_vmax", // 256
    "Black/icon_vmax_disabled", // 257
    "Black/icon_vmin", // 258
    "Black/icon_vmin_disabled", // 259
    "Black/New/icon_vrms", // 260
    "Black/icon_v_terre", // 261
    "Black/icon_v_neutre", // 262
    "Black/icon_wap", // 263
    "Black/icon_wap_on", // 264
    "Black/icon_wap_paired", // 265
    "Black/icon_wap_stop", // 266
    "Black/icon_warning", // 267
    "Black/icon_warning_hourglass", // 268
    "Black/icon_wave", // 269
    "Black/icon_waveform", // 270
    "Black/icon_wifi_client", // 271
    "Black/icon_wifi_stop", // 272
    "Black/icon_wifi_xl_level0", // 273
    "Black/icon_wifi_xl_level1", // 274
    "Black/icon_wifi_xl_level2", // 275
    "Black/icon_wifi_xl_level3", // 276
    "Black/icon_wifi_xl_level4", // 277
    "Black/icon_wifi_xs_level0", // 278
    "Black/icon_wifi_xs_level1", // 279
    "Black/icon_wifi_xs_level2", // 280
    "Black/icon_wifi_xs_level3", // 281
    "Black/icon_wifi_xs_level4", // 282
    "Black/icon_zoom-", // 283
    "Black/icon_zoom-_disabled", // 284
    "Black/icon_zoom+", // 285
    "Black/icon_zoom+_disabled", // 286
    "Black/New/800x600/icon_arms", // 287
    "Black/New/800x600/icon_balance", // 288
    "Black/New/800x600/icon_bulb", // 289
    "Black/New/800x600/icon_dip", // 290
    "Black/New/800x600/icon_freq", // 291
    "Black/New/800x600/icon_harmonic", // 292
    "Black/New/800x600/icon_interrupt", // 293
    "Black/New/800x600/icon_vrms", // 294
    "Black/New/800x600/icon_rvc", // 295
    "Black/New/800x600/icon_swell", // 296
}};

// Carries its identifier along because the tile identifiers are sparse, running from 4 to 270 with
// wide gaps; indexing by position as in the large table would need mostly empty rows.
struct NxHomeTileEntry {
    NxIconId id;
    // Must be neither null nor empty: getIcon reads its first character and takes an empty path
    // for a missing tile.
    const char* path;
};

// There is no fallback to the large table, so an identifier used on a tile needs a row here even
// when its picture is the same: 166, 167 and 199 repeat their Black paths, whereas 98 changes from
// Black/New/icon_harmonic to White/icon_harmonic. The count has to match the rows: a surplus row
// does not compile, and too high a count leaves a zeroed entry with a null path that a lookup of 0
// would match.
constexpr std::array<NxHomeTileEntry, 14> tc_c_dayIconsHomeTiles{{
    {4, "White/icon_alarm"},
    {70, "White/icon_energy"},
    {98, "White/icon_harmonic"},
    {112, "White/icon_inrush"},
    {137, "White/icon_monitoring"},
    {166, "Black/icon_photo"},
    {167, "Black/icon_photo_disabled"},
    {171, "White/icon_power"},
    {199, "Black/icon_setup"},
    {227, "White/icon_transient"},
    {229, "White/icon_surge"},
    {230, "White/icon_surge_disabled"},
    {231, "White/icon_trend"},
    {270, "White/icon_waveform"},
}};

} // namespace

// Returns a string literal that lives as long as the program, so the caller must not free it. An
// identifier without a picture gives an empty string and not null, which lets getIcon test just
// the first character.
const char* NxUiDayIcons::dayImage(NxIconId id)
{
    // Rejects negatives and 0, which NxMenuButton stores for no icon, as well as 297 and above.
    // Taking the upper bound from the table keeps the check in step when rows are added.
    if (id < 1 || id > int(tc_c_dayIconsTable.size()))
        return "";
    // Identifier 21 reads index 20, Black/icon_battery-0. Identifier 170 is in range but its row
    // is empty, and that row holds 171 onwards in position; removing or inserting a row midway
    // would shift the identifiers after it. The declared size must equal the number of rows, since
    // a missing one would leave a null pointer.
    return tc_c_dayIconsTable[size_t(id - 1)];
}

// The night flag matters for identifier 230 alone; the other tiles give the same path either way.
// With night false, 230 reaches its row and gives White/icon_surge_disabled. An identifier absent
// from the list gives an empty string even if the large table knows it, as with 5.
const char* NxUiDayIcons::homeTileImage(NxIconId id, bool night)
{
    // The night set has no disabled surge tile.
    if (night && id == 230)
        return "";
    // Rows may stand in any order; if an identifier were listed twice, the first row would win.
    for (const NxHomeTileEntry& e : tc_c_dayIconsHomeTiles)
        if (e.id == id)
            return e.path;
    return "";
}

// On HomeTile, 98 gives :/NxApp/images/White/icon_harmonic and 5 gives the error icon. On Header,
// 98 gives :/NxApp/images/Black/New/icon_harmonic and 170 an empty string. Backgrounds other than
// HomeTile are not told apart, so a highlighted soft key gets the same picture as a plain one.
QString NxUiDayIcons::getIcon(NxIconId id, NxBackgroundType background) const
{
    if (background == HomeTile) {
        const char* tile = homeTileImage(id, false);
        return *tile ? tc_c_dayIconsRoot + QLatin1String(tile) : tc_c_dayIconsError;
    }
    const char* path = dayImage(id);
    // An empty result means there is nothing to draw: NxMenuButton::paintEvent stops on it and
    // leaves the bare tab. QLatin1String suits the table paths because they are plain ASCII.
    return *path ? tc_c_dayIconsRoot + QLatin1String(path) : QString();
}

} // namespace NxView
