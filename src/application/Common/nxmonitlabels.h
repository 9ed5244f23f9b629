#pragma once

#include <QLatin1String>

// Measurement labels of the monitoring files (alarm and monitoring documents, trend
// descriptors), indexed by NxMonit::MeasurementType (0 to 195; 196 is "no type").
namespace NxMonit {

// Labels of the alarm and monitoring documents; absolute values are written between bars.
inline const QLatin1String STR_JSON_LABELS_OF_ALARM[196] = {
    QLatin1String(""), // 0
    QLatin1String("Hz"), // 1
    QLatin1String("Arms"), // 2
    QLatin1String("Urms"), // 3
    QLatin1String("Vrms"), // 4
    QLatin1String("|Apk+|"), // 5
    QLatin1String("|Upk+|"), // 6
    QLatin1String("|Vpk+|"), // 7
    QLatin1String("|Apk-|"), // 8
    QLatin1String("|Upk-|"), // 9
    QLatin1String("|Vpk-|"), // 10
    QLatin1String("Acf"), // 11
    QLatin1String("Ucf"), // 12
    QLatin1String("Vcf"), // 13
    QLatin1String(""), // 14
    QLatin1String("Pst"), // 15
    QLatin1String("Plt"), // 16
    QLatin1String("FHL"), // 17
    QLatin1String("KF"), // 18
    QLatin1String("FK"), // 19
    QLatin1String("a2"), // 20
    QLatin1String("u2"), // 21
    QLatin1String("a0"), // 22
    QLatin1String("u0"), // 23
    QLatin1String("Ad"), // 24
    QLatin1String("Ud"), // 25
    QLatin1String("Vd"), // 26
    QLatin1String("Athdf"), // 27
    QLatin1String("Uthdf"), // 28
    QLatin1String("Vthdf"), // 29
    QLatin1String("Athdr"), // 30
    QLatin1String("Uthdr"), // 31
    QLatin1String("Vthdr"), // 32
    QLatin1String("|Adc|"), // 33
    QLatin1String("|Udc|"), // 34
    QLatin1String("|Vdc|"), // 35
    QLatin1String("|P|"), // 36
    QLatin1String("|Pdc|"), // 37
    QLatin1String("|Q1|"), // 38
    QLatin1String("N"), // 39
    QLatin1String("D"), // 40
    QLatin1String("S"), // 41
    QLatin1String("|PF|"), // 42
    QLatin1String("|cos phi|"), // 43
    QLatin1String("|tan phi|"), // 44
    QLatin1String("A-h"), // 45
    QLatin1String("U-h"), // 46
    QLatin1String("V-h"), // 47
    QLatin1String("A-ih"), // 48
    QLatin1String("U-ih"), // 49
    QLatin1String("V-ih"), // 50
    QLatin1String(""), // 51
    QLatin1String(""), // 52
    QLatin1String(""), // 53
    QLatin1String(""), // 54
    QLatin1String(""), // 55
    QLatin1String(""), // 56
    QLatin1String(""), // 57
    QLatin1String(""), // 58
    QLatin1String(""), // 59
    QLatin1String(""), // 60
    QLatin1String(""), // 61
    QLatin1String(""), // 62
    QLatin1String(""), // 63
    QLatin1String(""), // 64
    QLatin1String(""), // 65
    QLatin1String(""), // 66
    QLatin1String(""), // 67
    QLatin1String(""), // 68
    QLatin1String(""), // 69
    QLatin1String(""), // 70
    QLatin1String(""), // 71
    QLatin1String(""), // 72
    QLatin1String(""), // 73
    QLatin1String("UMSV1"), // 74
    QLatin1String("UMSV2"), // 75
    QLatin1String("VMSV1"), // 76
    QLatin1String("VMSV2"), // 77
    QLatin1String(""), // 78
    QLatin1String(""), // 79
    QLatin1String(""), // 80
    QLatin1String(""), // 81
    QLatin1String(""), // 82
    QLatin1String(""), // 83
    QLatin1String(""), // 84
    QLatin1String(""), // 85
    QLatin1String(""), // 86
    QLatin1String(""), // 87
    QLatin1String(""), // 88
    QLatin1String(""), // 89
    QLatin1String(""), // 90
    QLatin1String(""), // 91
    QLatin1String(""), // 92
    QLatin1String(""), // 93
    QLatin1String(""), // 94
    QLatin1String(""), // 95
    QLatin1String(""), // 96
    QLatin1String(""), // 97
    QLatin1String(""), // 98
    QLatin1String(""), // 99
    QLatin1String(""), // 100
    QLatin1String(""), // 101
    QLatin1String("Uunb_IEEE112"), // 102
    QLatin1String("Vunb_IEEE112"), // 103
    QLatin1String(""), // 104
    QLatin1String(""), // 105
    QLatin1String(""), // 106
    QLatin1String(""), // 107
    QLatin1String(""), // 108
    QLatin1String(""), // 109
    QLatin1String(""), // 110
    QLatin1String(""), // 111
    QLatin1String(""), // 112
    QLatin1String(""), // 113
    QLatin1String(""), // 114
    QLatin1String(""), // 115
    QLatin1String(""), // 116
    QLatin1String(""), // 117
    QLatin1String(""), // 118
    QLatin1String(""), // 119
    QLatin1String(""), // 120
    QLatin1String(""), // 121
    QLatin1String(""), // 122
    QLatin1String(""), // 123
    QLatin1String(""), // 124
    QLatin1String(""), // 125
    QLatin1String(""), // 126
    QLatin1String(""), // 127
    QLatin1String(""), // 128
    QLatin1String(""), // 129
    QLatin1String("Athdnf"), // 130
    QLatin1String("Uthdnf"), // 131
    QLatin1String("Vthdnf"), // 132
    QLatin1String("Utihdnf"), // 133
    QLatin1String("Vtihdnf"), // 134
    QLatin1String(""), // 135
    QLatin1String(""), // 136
    QLatin1String(""), // 137
    QLatin1String(""), // 138
    QLatin1String(""), // 139
    QLatin1String(""), // 140
    QLatin1String(""), // 141
    QLatin1String(""), // 142
    QLatin1String(""), // 143
    QLatin1String(""), // 144
    QLatin1String(""), // 145
    QLatin1String(""), // 146
    QLatin1String(""), // 147
    QLatin1String(""), // 148
    QLatin1String(""), // 149
    QLatin1String(""), // 150
    QLatin1String(""), // 151
    QLatin1String(""), // 152
    QLatin1String(""), // 153
    QLatin1String(""), // 154
    QLatin1String(""), // 155
    QLatin1String(""), // 156
    QLatin1String(""), // 157
    QLatin1String(""), // 158
    QLatin1String(""), // 159
    QLatin1String(""), // 160
    QLatin1String(""), // 161
    QLatin1String(""), // 162
    QLatin1String(""), // 163
    QLatin1String(""), // 164
    QLatin1String(""), // 165
    QLatin1String(""), // 166
    QLatin1String(""), // 167
    QLatin1String(""), // 168
    QLatin1String(""), // 169
    QLatin1String(""), // 170
    QLatin1String(""), // 171
    QLatin1String(""), // 172
    QLatin1String(""), // 173
    QLatin1String(""), // 174
    QLatin1String(""), // 175
    QLatin1String(""), // 176
    QLatin1String(""), // 177
    QLatin1String(""), // 178
    QLatin1String(""), // 179
    QLatin1String(""), // 180
    QLatin1String(""), // 181
    QLatin1String(""), // 182
    QLatin1String(""), // 183
    QLatin1String(""), // 184
    QLatin1String(""), // 185
    QLatin1String(""), // 186
    QLatin1String(""), // 187
    QLatin1String(""), // 188
    QLatin1String(""), // 189
    QLatin1String(""), // 190
    QLatin1String(""), // 191
    QLatin1String(""), // 192
    QLatin1String(""), // 193
    QLatin1String(""), // 194
    QLatin1String(""), // 195
};

// Labels of the trend descriptors (0 to 80).
inline const QLatin1String STR_JSON_LABELS_OF_MEASUREMENT_TYPE[81] = {
    QLatin1String("Utc"), // 0
    QLatin1String("Hz"), // 1
    QLatin1String("Arms"), // 2
    QLatin1String("Urms"), // 3
    QLatin1String("Vrms"), // 4
    QLatin1String("Apk+"), // 5
    QLatin1String("Upk+"), // 6
    QLatin1String("Vpk+"), // 7
    QLatin1String("Apk-"), // 8
    QLatin1String("Upk-"), // 9
    QLatin1String("Vpk-"), // 10
    QLatin1String("Acf"), // 11
    QLatin1String("Ucf"), // 12
    QLatin1String("Vcf"), // 13
    QLatin1String("Pinst"), // 14
    QLatin1String("Pst"), // 15
    QLatin1String("Plt"), // 16
    QLatin1String("FHL"), // 17
    QLatin1String("KF"), // 18
    QLatin1String("FK"), // 19
    QLatin1String("a2"), // 20
    QLatin1String("u2"), // 21
    QLatin1String("a0"), // 22
    QLatin1String("u0"), // 23
    QLatin1String("Ad"), // 24
    QLatin1String("Ud"), // 25
    QLatin1String("Vd"), // 26
    QLatin1String("Athdf"), // 27
    QLatin1String("Uthdf"), // 28
    QLatin1String("Vthdf"), // 29
    QLatin1String("Athdr"), // 30
    QLatin1String("Uthdr"), // 31
    QLatin1String("Vthdr"), // 32
    QLatin1String("Adc"), // 33
    QLatin1String("Udc"), // 34
    QLatin1String("Vdc"), // 35
    QLatin1String("P"), // 36
    QLatin1String("Pdc"), // 37
    QLatin1String("Q1"), // 38
    QLatin1String("N"), // 39
    QLatin1String("D"), // 40
    QLatin1String("S"), // 41
    QLatin1String("PF"), // 42
    QLatin1String("PF1"), // 43
    QLatin1String("tan phi"), // 44
    QLatin1String("A-h"), // 45
    QLatin1String("U-h"), // 46
    QLatin1String("V-h"), // 47
    QLatin1String("A-ih"), // 48
    QLatin1String("U-ih"), // 49
    QLatin1String("V-ih"), // 50
    QLatin1String("Aseqp"), // 51
    QLatin1String("Useqp"), // 52
    QLatin1String("Aseqn"), // 53
    QLatin1String("Useqn"), // 54
    QLatin1String("Aseqz"), // 55
    QLatin1String("Useqz"), // 56
    QLatin1String("Athde"), // 57
    QLatin1String("Vthde"), // 58
    QLatin1String("P1"), // 59
    QLatin1String("Ph"), // 60
    QLatin1String("P1P"), // 61
    QLatin1String("Q1P"), // 62
    QLatin1String("S1"), // 63
    QLatin1String("SNF"), // 64
    QLatin1String("Sh"), // 65
    QLatin1String("S1P"), // 66
    QLatin1String("S1U"), // 67
    QLatin1String("DI"), // 68
    QLatin1String("DV"), // 69
    QLatin1String("Dh"), // 70
    QLatin1String("PF1P"), // 71
    QLatin1String("PFNF"), // 72
    QLatin1String("LUNB"), // 73
    QLatin1String("UMSV1"), // 74
    QLatin1String("UMSV2"), // 75
    QLatin1String("VMSV1"), // 76
    QLatin1String("VMSV2"), // 77
    QLatin1String("Flag"), // 78
    QLatin1String("Marking"), // 79
    QLatin1String("Reserved"), // 80
};

// Channel names of the trend descriptors.
inline const QLatin1String STR_JSON_LABELS_OF_CHAN_LABEL_TYPES[4] = {
    QLatin1String("L1"), QLatin1String("L2"), QLatin1String("L3"), QLatin1String("N")};

// Field names of the transient descriptors: characteristics (ctc), waveforms (ctw) and the
// waveforms' kind prefixes, then the surge characteristics (stc) and waveforms (stw).
inline const QLatin1String STR_JSON_LABELS_OF_TransientCTC[4] = {
    QLatin1String("PeakValue"), QLatin1String("RmsValue"), QLatin1String("UtcFirstSample"),
    QLatin1String("UtcPeakValue")};
inline const QLatin1String STR_JSON_LABELS_OF_TransientCTW_VUI[8] = {
    QLatin1String("RawSamples"),   QLatin1String("RawSamplesMax"),   QLatin1String("RawSamplesMin"),
    QLatin1String("ScaleSamples"), QLatin1String("ScaleSamplesMax"), QLatin1String("ScaleSamplesMin"),
    QLatin1String("ZeroCrossingSamples"), QLatin1String("TransFirstSample")};
inline const QLatin1String STR_JSON_LABELS_OF_TransientCTW_VUI_PREFIX[4] = {
    QLatin1String("Ax"), QLatin1String("Ux"), QLatin1String("Vx"), QLatin1String("Lx")};
inline const QLatin1String STR_JSON_LABELS_OF_TransientCTW_OTHER[4] = {
    QLatin1String("UtcSamples"), QLatin1String("UtcStepSamples"), QLatin1String(""), QLatin1String("")};
inline const QLatin1String STR_JSON_LABELS_OF_TransientSTC[3] = {
    QLatin1String("PeakValue"), QLatin1String("UtcPeakValue"), QLatin1String("UtcTrig")};
inline const QLatin1String STR_JSON_LABELS_OF_TransientSTC_CHAN_TYPE[5] = {
    QLatin1String("SurgeCharacV1E"), QLatin1String("SurgeCharacV2E"), QLatin1String("SurgeCharacV3E"),
    QLatin1String("SurgeCharacVNE"), QLatin1String("SurgeCharac")};
inline const QLatin1String STR_JSON_LABELS_OF_TransientSTW_OTHER[4] = {
    QLatin1String("SurgeUtc"), QLatin1String("SurgeUtcStep"), QLatin1String(""), QLatin1String("")};

} // namespace NxMonit
