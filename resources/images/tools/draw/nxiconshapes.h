// The drawings of the interface images and the helpers they share (one source per group).
#pragma once

#include "nxicondraw.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <functional>

namespace NxIconDraw {
namespace Shapes {

constexpr double tc_c_pi = 3.14159265358979323846;

// Painting helpers (nxiconpainting.cpp)
QPointF at(const QRectF& b, double fx, double fy);
QRectF part(const QRectF& b, double fx, double fy, double fw, double fh);
double strokeFor(const Canvas& c, const QRectF& b);
void pen(Canvas& c, const QRectF& b, double scale = 1.0, Qt::PenStyle style = Qt::SolidLine);
void fill(Canvas& c);
QPolygonF curve(const QRectF& b, const std::function<double(double)>& f, int samples = 48);
void arrow(Canvas& c, const QRectF& b, QPointF from, QPointF to, double head);
void letters(Canvas& c, const QRectF& b, const QString& text, double height);
void numberDisc(Canvas& c, const QRectF& b, const QString& text);
void corner(Canvas& c, const QRectF& b, Drawer d, const QString& name);
QString digitsOf(const QString& name);

// Quantities and signals (nxiconsignals.cpp)
void sine(Canvas& c, const QRectF& b, const QString&);
void axis(Canvas& c, const QRectF& b);
void enveloped(Canvas& c, const QRectF& b, double cycles, const std::function<double(double)>& env);
void maxMark(Canvas& c, const QRectF& b, const QString&);
void minMark(Canvas& c, const QRectF& b, const QString&);
void rmsMark(Canvas& c, const QRectF& b, const QString&);
void reverseMark(Canvas& c, const QRectF& b, const QString&);
void quantity(Canvas& c, const QRectF& b, const QString& symbol, Drawer mark);
void quantityOf(Canvas& c, const QRectF& b, const QString& name);
void maxOnly(Canvas& c, const QRectF& b, const QString&);
void minOnly(Canvas& c, const QRectF& b, const QString&);
void minMax(Canvas& c, const QRectF& b, const QString&);
void rmsOnly(Canvas& c, const QRectF& b, const QString&);
void crest(Canvas& c, const QRectF& b, const QString&);
void distortion(Canvas& c, const QRectF& b, const QString&);
void powerTriangle(Canvas& c, const QRectF& b, const QString&);
void period(Canvas& c, const QRectF& b, const QString&);
void mainsFrequency(Canvas& c, const QRectF& b, const QString& name);
void toNeutral(Canvas& c, const QRectF& b, const QString& name);
void threePhases(Canvas& c, const QRectF& b, const QString&);
void sineOnAxis(Canvas& c, const QRectF& b, const QString&);
void spike(Canvas& c, const QRectF& b, const QString&);
void impulse(Canvas& c, const QRectF& b, const QString&);
void inrushEnvelope(Canvas& c, const QRectF& b, const QString&);
void dipWave(Canvas& c, const QRectF& b, const QString&);
void swellWave(Canvas& c, const QRectF& b, const QString&);
void interruptWave(Canvas& c, const QRectF& b, const QString&);
void rvcStep(Canvas& c, const QRectF& b, const QString&);
void unbalance(Canvas& c, const QRectF& b, const QString&);
void phasors(Canvas& c, const QRectF& b, const QString&);
void harmonicBars(Canvas& c, const QRectF& b, const QString&);
void interHarmonicBars(Canvas& c, const QRectF& b, const QString&);
void pulses(Canvas& c, const QRectF& b, const QString&);
void tube(Canvas& c, const QRectF& b, const QString&);
void signalling(Canvas& c, const QRectF& b, const QString& name);
void saturation(Canvas& c, const QRectF& b, const QString& name);
void template_(Canvas& c, const QRectF& b, const QString&);

// Functions and settings (nxiconfunctions.cpp)
void trendCurve(Canvas& c, const QRectF& b, const QString&);
void trendNumbered(Canvas& c, const QRectF& b, const QString& name);
void cursorsSpan(Canvas& c, const QRectF& b, const QString&);
void playTriangle(Canvas& c, const QRectF& b, bool right);
void start(Canvas& c, const QRectF& b, const QString&);

void pause(Canvas& c, const QRectF& b, const QString&);
void stepNext(Canvas& c, const QRectF& b, const QString&);

void stepPrevious(Canvas& c, const QRectF& b, const QString&);

void toStart(Canvas& c, const QRectF& b, const QString&);
void quickStart(Canvas& c, const QRectF& b, const QString&);
void gear(Canvas& c, const QRectF& b, const QString&);
void gearNumbered(Canvas& c, const QRectF& b, const QString& name);
void spanner(Canvas& c, const QRectF& b, const QString&);
void bell(Canvas& c, const QRectF& in, const QString&);
void clipboard(Canvas& c, const QRectF& b, const QString&);
void monitoringWith(Canvas& c, const QRectF& b, const QString& name);
void bolt(Canvas& c, const QRectF& f);
void power(Canvas& c, const QRectF& b, const QString&);

void meter(Canvas& c, const QRectF& b, const QString&);
void energyFlow(Canvas& c, const QRectF& b, const QString& name);
void money(Canvas& c, const QRectF& b, const QString&);
void sigma(Canvas& c, const QRectF& b, const QString&);
void calculator(Canvas& c, const QRectF& b, const QString&);
void capacitor(Canvas& c, const QRectF& b, const QString&);
void inductor(Canvas& c, const QRectF& b, const QString&);
void transformer(Canvas& c, const QRectF& b, const QString&);
void nominal(Canvas& c, const QRectF& b, const QString&);
void dial(Canvas& c, const QRectF& b, const QString&);
void table(Canvas& c, const QRectF& b, const QString&);
void motor(Canvas& c, const QRectF& b, const QString&);
void hookup(Canvas& c, const QRectF& b, const QString&);
void palette(Canvas& c, const QRectF& b, const QString& name);

// Media, files, communication, editing (nxiconmedia.cpp)
void sdCard(Canvas& c, const QRectF& b, const QString&);
void chip(Canvas& c, const QRectF& b, const QString&);
void insideMemory(Canvas& c, const QRectF& b, const QString& name);
void folder(Canvas& c, const QRectF& b, const QString&);
void eject(Canvas& c, const QRectF& b, const QString&);
void usbTrident(Canvas& c, const QRectF& in, const QString&);
void usbKey(Canvas& c, const QRectF& in, const QString&);
void sdToUsb(Canvas& c, const QRectF& b, const QString& name);
void update(Canvas& c, const QRectF& b, const QString&);
void page(Canvas& c, const QRectF& b);
void pageNumbered(Canvas& c, const QRectF& b, const QString& name);
void duplicate(Canvas& c, const QRectF& b, const QString&);
void rename(Canvas& c, const QRectF& b, const QString&);
void listLines(Canvas& c, const QRectF& b, const QString&);
void bin(Canvas& c, const QRectF& b, const QString&);
void enterMark(Canvas& c, const QRectF& b, const QString&);
void binEnter(Canvas& c, const QRectF& b, const QString& name);
void backArrow(Canvas& c, const QRectF& b, const QString&);
void backspace(Canvas& c, const QRectF& b, const QString&);
void eraser(Canvas& c, const QRectF& b, const QString&);
void appendChar(Canvas& c, const QRectF& b, const QString&);
void questionMark(Canvas& c, const QRectF& b);
void help(Canvas& c, const QRectF& b, const QString& name);
void about(Canvas& c, const QRectF& b, const QString&);
void errorMark(Canvas& c, const QRectF& b, const QString&);
void person(Canvas& c, const QRectF& b, const QString&);
void personNumbered(Canvas& c, const QRectF& b, const QString& name);
void keycap(Canvas& c, const QRectF& b, const QString& name);
void globe(Canvas& c, const QRectF& b, const QString&);
void clockFace(Canvas& c, const QRectF& b, const QString&);
void timeZone(Canvas& c, const QRectF& b, const QString& name);
void calendar(Canvas& c, const QRectF& b, const QString& name);
void funnel(Canvas& c, const QRectF& b, const QString&);
void envelope(Canvas& c, const QRectF& b, const QString&);
void sendMail(Canvas& c, const QRectF& b, const QString& name);
void bubble(Canvas& c, const QRectF& b, const QString&);
void network(Canvas& c, const QRectF& b, const QString&);
void relay(Canvas& c, const QRectF& b, const QString&);
void phone(Canvas& c, const QRectF& b, const QString& name);
void lcd(Canvas& c, const QRectF& b, const QString&);
void display(Canvas& c, const QRectF& b, const QString&);
void bulb(Canvas& c, const QRectF& b, const QString&);
void dice(Canvas& c, const QRectF& b, const QString&);
void flag(Canvas& c, const QRectF& b, const QString&);
void turn(Canvas& c, const QRectF& b, const QString& name);
void swapArrows(Canvas& c, const QRectF& b, const QString&);
void transfer(Canvas& c, const QRectF& b, const QString&);
void bluetooth(Canvas& c, const QRectF& b, const QString& name);
void cross(Canvas& c, const QRectF& b);

// Controls and states (nxiconcontrols.cpp)
QPolygonF arrowShape(const QString& dir, const QRectF& r);
void arrows(Canvas& c, const QRectF& in, const QString& name);
void pageStep(Canvas& c, const QRectF& in, const QString& name);
void ethernet(Canvas& c, const QRectF& in, const QString&);
void accessPoint(Canvas& c, const QRectF& in, const QString& name);
void gpsTarget(Canvas& c, const QRectF& in, const QString& name);
void ntpClock(Canvas& c, const QRectF& in, const QString& name);
void camera(Canvas& c, const QRectF& in, const QString& name);
void checkbox(Canvas& c, const QRectF& in, const QString& name);
void radiobutton(Canvas& c, const QRectF& in, const QString& name);
void eye(Canvas& c, const QRectF& in, const QString&);
void earthed(Canvas& c, const QRectF&, const QString& name);
void okMark(Canvas& c, const QRectF& in, const QString&);
void koMark(Canvas& c, const QRectF& in, const QString&);

void warning(Canvas& c, const QRectF& in, const QString& name);
void hourglass(Canvas& c, const QRectF& in, const QString&);
void house(Canvas& c, const QRectF& in, const QString& name);
void zoom(Canvas& c, const QRectF& in, const QString& name);
void battery(Canvas& c, const QRectF& in, const QString& name);
void padlock(Canvas& c, const QRectF& in, const QString& name);
void wifi(Canvas& c, const QRectF& in, const QString& name);

} // namespace Shapes
} // namespace NxIconDraw
