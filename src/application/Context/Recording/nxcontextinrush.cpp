#include "Context/Recording/nxcontextinrush.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxtimespec.h"
#include "FileSystem/nxfilesystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace NxCtx {

NxContextInrush::NxContextInrush(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Inrush"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
    m_cursor = std::make_unique<NxCursorSet>(nullptr, 0.0, PAGE_POINTS - 1);
}

NxContextInrush::~NxContextInrush() = default;

void NxContextInrush::curvesPageParams(int& first, int& last, int& total) const
{
    if (m_pageTotal < 0)
        return;
    first = m_pageFirst;
    last = m_pageLast;
    total = m_pageTotal;
}

void NxContextInrush::setCurvesPage(int first, int last, int total)
{
    m_pageFirst = first;
    m_pageLast = last;
    m_pageTotal = total;
    emit newGraphicData();
}

void NxContextInrush::init()
{
    m_subMode = defaultSubMode;
}

NxCamp::NxCampaign* NxContextInrush::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextInrush::startCampaignScan(bool force)
{
    Q_UNUSED(force)
    ++m_scanRequests;
}

void NxContextInrush::releaseMemory()
{
    m_buffers.clear();
    m_buffers.squeeze();
    m_size = 0;
}

QVector<double*> NxContextInrush::measures()
{
    QVector<double*> out;
    out.reserve(m_buffers.size());
    for (QVector<double>& b : m_buffers)
        out.append(b.data());
    return out;
}

void NxContextInrush::setMeasures(QVector<QVector<double>> buffers, int16_t size)
{
    for (QVector<double>& b : buffers) {
        const int given = b.size();
        if (given < BUFFER_SIZE) {
            b.resize(BUFFER_SIZE);
            std::fill(b.begin() + given, b.end(), std::nan(""));
        }
    }
    m_buffers = std::move(buffers);
    m_size = m_buffers.isEmpty() ? 0 : std::min<int16_t>(size, PAGE_POINTS);
    m_cursor->setLimit(0.0, m_size > 0 ? m_size - 1 : 0.0);
    if (m_size <= 0)
        m_cursor->setPosition(0.0);
    else if (m_cursor->position() > m_size - 1)
        m_cursor->setPosition(m_size - 1);
    emit newGraphicData();
}

void NxContextInrush::setCursorPosition(double position)
{
    m_cursor->setPosition(position);
    emit newCursorPosition(m_cursor->position());
}

void NxContextInrush::setTrigger(int channel, unsigned long long time)
{
    m_triggerChannel = channel;
    m_triggerTime = time;
}

long long NxContextInrush::diffTimeFromTrigger() const
{
    if (m_triggerChannel == 0 && m_buffers.isEmpty())
        return 0;
    if (m_size <= 0)
        return NO_DIFFERENCE;
    int stamps = 24;
    if (m_graphicMode == RMS_MODE)
        stamps = selectedFilterMode() == Nx::FILTER_HZ ? 11 : 10;
    if (stamps >= m_buffers.size() || m_triggerTime == NO_TIME)
        return NO_DIFFERENCE;
    const int point = std::clamp(int(m_cursor->position()), 0, int(m_size) - 1);
    // The entry holds the stamp's seconds and nanoseconds, in that order.
    unsigned int fields[2];
    static_assert(sizeof(fields) <= sizeof(double), "one time stamp per buffer entry");
    std::memcpy(fields, &m_buffers[stamps][point], sizeof(fields));
    const Nx::NxTimeSpec stamp(fields[0], fields[1]);
    if (!stamp.isValid())
        return NO_DIFFERENCE;
    return stamp.toNanoSeconds() - static_cast<long long>(m_triggerTime);
}

void NxContextInrush::significantValues(QVector<double>& out) const
{
    if (m_buffers.isEmpty() || m_size == 0)
        return;
    auto maxOf = [this, &out](std::initializer_list<int> indices) {
        for (int i : indices)
            out.append(i < m_buffers.size() ? m_buffers[i][PAGE_POINTS + 1] : std::nan(""));
    };
    auto peakOf = [this, &out](std::initializer_list<int> indices) {
        for (int i : indices) {
            if (i >= m_buffers.size()) {
                out.append(std::nan(""));
                continue;
            }
            out.append(std::max(std::fabs(m_buffers[i][PAGE_POINTS]), std::fabs(m_buffers[i][PAGE_POINTS + 1])));
        }
    };
    const bool d2 = m_distribution == 2;
    const bool d5 = m_distribution == 5;
    const Nx::FilterMode mode = selectedFilterMode();
    if (mode == Nx::FILTER_HZ) {
        if (m_size < 0 || m_buffers.size() <= 9)
            return;
        const double* hz = m_buffers[9].constData();
        double sum = 0.0;
        int n = 0;
        for (int p = 0; p < m_size; ++p) {
            if (std::isnan(hz[p]))
                continue;
            sum += hz[p];
            ++n;
        }
        out.append(hz[PAGE_POINTS]);
        out.append(n > 0 ? sum / n : std::nan(""));
        out.append(hz[PAGE_POINTS + 1]);
        return;
    }
    if (m_graphicMode == RMS_MODE) {
        switch (static_cast<int>(mode)) {
        case Nx::FILTER_2A:
            maxOf({0, 1});
            break;
        case Nx::FILTER_3A:
            maxOf({0, 1, 2});
            break;
        case Nx::FILTER_2V:
            maxOf({6, 7});
            break;
        case Nx::FILTER_3V:
            maxOf({6, 7, 8});
            break;
        case Nx::FILTER_U:
            maxOf({3});
            break;
        case Nx::FILTER_3U:
            maxOf({3, 4, 5});
            break;
        case Nx::FILTER_L2:
            maxOf({7, 1});
            break;
        case Nx::FILTER_L3:
            maxOf({8, 2});
            break;
        default:
            maxOf({6, 0});
            break;
        }
        return;
    }
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_2A:
        peakOf({1, d2 ? 0 : 2});
        break;
    case Nx::FILTER_3A:
        peakOf({1, 2, d5 ? 0 : 3});
        break;
    case Nx::FILTER_4A:
        peakOf({1, 2, 3, 0});
        break;
    case Nx::FILTER_2V:
        peakOf({13, d2 ? 12 : 14});
        break;
    case Nx::FILTER_3V:
        peakOf({13, 14, d5 ? 12 : 15});
        break;
    case Nx::FILTER_4V:
        peakOf({13, 14, 15, 12});
        break;
    case Nx::FILTER_U:
        peakOf({13});
        break;
    case Nx::FILTER_3U:
        peakOf({13, 14, 15});
        break;
    case Nx::FILTER_L2:
        peakOf({14, 2});
        break;
    case Nx::FILTER_L3:
        peakOf({15, 3});
        break;
    case Nx::FILTER_N:
        peakOf({12, 0});
        break;
    default:
        peakOf({13, 1});
        break;
    }
}

} // namespace NxCtx
