/*
 * Paints a wiring diagram in layers: the case, its panel and sockets, the coloured strips, then
 * the conductors, voltage leads and current clamps whose flags are on. All coordinates are
 * absolute pixels in a widget of fixed size, so the tables and the numbers in paintEvent must be
 * changed together. The flag setters and resetDrawFlags only store values; a repaint has to follow
 * before they show.
 */
#include "View/Widget/nxhookup.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace NxView {
namespace NxWidget {

namespace {

// Each outline starts at the bottom left and goes up, across and down again; the one-pixel steps
// round the corners.
const QVector<QPoint> tc_c_hookupCase = {
    {3, 172},   {3, 143},   {4, 142},   {4, 140},   {5, 139},   {5, 138},   {6, 137},   {7, 136},
    {8, 136},   {9, 135},   {10, 135},  {11, 134},  {240, 134}, {241, 135}, {242, 135}, {243, 136},
    {244, 136}, {245, 137}, {246, 138}, {246, 139}, {247, 140}, {247, 142}, {248, 143}, {248, 172}};

const QVector<QPoint> tc_c_hookupPanel = {{17, 172},  {17, 158},  {18, 157},  {18, 156},  {19, 155},  {20, 154},
                                          {21, 154},  {22, 153},  {230, 153}, {231, 154}, {232, 154}, {233, 155},
                                          {234, 156}, {234, 157}, {235, 158}, {235, 172}};

const QVector<QPoint> tc_c_hookupSockets = {
    {16, 134},  {18, 134},  {18, 130},  {26, 130},  {26, 126},  {27, 125},  {46, 125},  {47, 126},  {47, 130},
    {49, 130},  {49, 126},  {50, 125},  {70, 125},  {71, 126},  {71, 130},  {73, 130},  {73, 126},  {74, 125},
    {93, 125},  {94, 126},  {94, 130},  {96, 130},  {96, 126},  {97, 125},  {116, 125}, {117, 126}, {117, 130},
    {123, 130}, {123, 127}, {139, 127}, {139, 129}, {144, 129}, {144, 126}, {145, 125}, {159, 125}, {160, 126},
    {160, 129}, {165, 129}, {165, 126}, {166, 125}, {180, 125}, {181, 126}, {181, 129}, {186, 129}, {186, 126},
    {187, 125}, {201, 125}, {202, 126}, {202, 129}, {207, 129}, {207, 126}, {208, 125}, {222, 125}, {223, 126},
    {223, 129}, {227, 129}, {227, 130}, {234, 130}, {234, 134}, {236, 134}};

// Inclusive x range of one socket's strip, and the configured colour that fills it.
struct NxHookupStrip {
    int left;
    int right;
    NxConf::NxColorIndex slot;
};

// Current inputs on the left, voltage inputs on the right, the earth socket between them.
constexpr NxHookupStrip tc_c_hookupStrips[] = {
    {26, 46, NxConf::NxColorIndex(7)},   {49, 70, NxConf::NxColorIndex(1)},   {73, 93, NxConf::NxColorIndex(3)},
    {96, 116, NxConf::NxColorIndex(5)},  {144, 159, NxConf::NxColorIndex(6)}, {165, 180, NxConf::NxColorIndex(0)},
    {186, 201, NxConf::NxColorIndex(2)}, {207, 222, NxConf::NxColorIndex(4)}};

// The outlines are open, so the subpath is closed from the last point back to the first. Filling a
// path ignores the pen, so no border is drawn.
void hookupFill(QPainter& painter, const QVector<QPoint>& polygon, const QColor& colour)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QPolygon(polygon)));
    path.closeSubpath();
    painter.fillPath(path, QBrush(colour));
}

// Boxes of the drawing are given by their inclusive corners.
QRect hookupBox(int left, int top, int right, int bottom)
{
    // This QRect constructor counts both corners in: x 26 to 46 is 21 pixels wide, y 124 to 126 is
    // 3 high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

NxHookup::NxHookup() : QFrame(nullptr)
{
    QFont font = QApplication::font();
    font.setPointSize(10);
    setFont(font);
    m_pen.setColor(Nx::NxLocator<NxUiColors>::get().getDispText());
    m_pen.setWidth(1);
    setFixedSize(252, 175);
    // Read once here; paintEvent picks the case colour from it.
    m_brand = NxCtx::NxContextDevice::GetBrand();
    update();
}

NxHookup::~NxHookup() = default;

// Lets a caller start from an empty diagram and switch on just the parts it needs.
void NxHookup::resetDrawFlags()
{
    m_lineL1 = m_lineL2 = m_lineL3 = m_lineN = m_lineGnd = false;
    m_voltageL1 = m_voltageL2 = m_voltageL3 = m_voltageN = m_voltageGnd = false;
    m_currentL1 = m_currentL2 = m_currentL3 = m_currentN = false;
    m_dashedL1 = m_dashedL2 = m_dashedL3 = false;
}

void NxHookup::updateAppColors()
{
    // The pen holds its own copy of the text colour, so it must be set again when the colours
    // change. The strip colours need no such step, being read at each paint.
    m_pen.setColor(Nx::NxLocator<NxUiColors>::get().getDispText());
    update();
}

void NxHookup::paintEvent(QPaintEvent*)
{
    // The configuration stays locked while its colours are drawn.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(m_pen);

    hookupFill(painter, tc_c_hookupCase, m_brand.value() == NxCtx::BRAND_SECOND ? GREY_BRELCO : YELLOW_KX);
    hookupFill(painter, tc_c_hookupPanel, MOLDING);
    hookupFill(painter, tc_c_hookupSockets, MOLDING);

    NxConf::NxConfColors* colours = configuration->colors(false);
    // Painted after the sockets, whose tops start at y 125 and would otherwise cover most of each
    // strip.
    for (const NxHookupStrip& strip : tc_c_hookupStrips)
        painter.fillRect(hookupBox(strip.left, 124, strip.right, 126),
                         NxConf::paletteColor(colours->color(strip.slot)));

    struct Conductor {
        bool on;
        const char* label;
        int y;
    };
    // The y values return as the upper ends of the voltage leads below, and the clamps are placed
    // around them: L2 is at 34 in both tables, inside the clamp from 28 to 39.
    const Conductor conductors[] = {{m_lineL1, "L1", 10}, {m_lineL2, "L2", 34}, {m_lineL3, "L3", 58}, {m_lineN, "N", 82}};
    for (const Conductor& c : conductors) {
        if (!c.on)
            continue;
        painter.drawText(QPoint(4, c.y + 5), QString::fromLatin1(c.label));
        painter.drawLine(21, c.y, 241, c.y);
    }
    // The earth line turns down at its left end into three bars of shrinking width: 12, 8 and 5
    // pixels.
    if (m_lineGnd) {
        painter.drawLine(11, 105, 241, 105);
        painter.drawLine(11, 105, 11, 109);
        painter.drawLine(5, 109, 16, 109);
        painter.drawLine(7, 111, 14, 111);
        painter.drawLine(9, 113, 13, 113);
    }

    struct Lead {
        bool on;
        int x;
        int bottom;
        int top;
    };
    // Each lead rises from the middle of its socket to its conductor. The earth lead starts lower,
    // at 127, where the top of its socket lies. The flags are independent, so a lead is drawn even
    // if its conductor is off.
    const Lead leads[] = {{m_voltageL1, 173, 124, 10},
                          {m_voltageL2, 194, 124, 34},
                          {m_voltageL3, 215, 124, 58},
                          {m_voltageN, 152, 124, 82},
                          {m_voltageGnd, 131, 127, 105}};
    for (const Lead& l : leads) {
        if (!l.on)
            continue;
        painter.drawLine(l.x, l.bottom, l.x, l.top);
        // The wide pen makes a single point into a junction dot. The normal pen must come back
        // afterwards, or the next lead would be drawn 5 pixels thick.
        QPen junction = m_pen;
        junction.setWidth(5);
        painter.setPen(junction);
        painter.drawPoint(l.x, l.top);
        painter.setPen(m_pen);
    }

    struct Sensor {
        bool on;
        bool dashed;
        int x;
        int top;
        QRect clamp;
    };
    // The lead ends one pixel below its clamp: for L1 the ring spans y 4 to 15 around the
    // conductor at 10, and the lead stops at 16.
    const Sensor sensors[] = {{m_currentL1, m_dashedL1, 60, 16, hookupBox(54, 4, 65, 15)},
                              {m_currentL2, m_dashedL2, 83, 40, hookupBox(77, 28, 88, 39)},
                              {m_currentL3, m_dashedL3, 107, 64, hookupBox(101, 52, 112, 63)},
                              {m_currentN, false, 37, 88, hookupBox(31, 76, 42, 87)}};
    for (const Sensor& s : sensors) {
        if (!s.on)
            continue;
        QPen lead = m_pen;
        lead.setStyle(s.dashed ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(lead);
        painter.drawLine(s.x, 124, s.x, s.top);
        // A fresh copy of the base pen, so the ring stays solid even when its lead is dashed.
        QPen clamp = m_pen;
        clamp.setWidth(2);
        painter.setPen(clamp);
        painter.drawEllipse(s.clamp);
        painter.setPen(m_pen);
    }
    painter.end();
}

} // namespace NxWidget
} // namespace NxView
