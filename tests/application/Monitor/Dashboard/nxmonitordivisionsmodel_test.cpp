/*
 * Checks a division on its own and the model that lists eleven of them. A division passes its
 * status on to its issues model, keeps highlights and settings as packed values, and signals
 * changes; the divisions model reads all this through plain pointers and offers it by column and
 * by role. The fixture attaches Qt's model tester, which watches the model while the tests change
 * it. The model does not own the divisions, so they must outlive it, whereas a division does own
 * its issues model. The icon resolver is shared by the whole process and has to be taken back
 * after each test.
 */
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"
#include "Monitor/Dashboard/nxmonitoriconsource.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSequentialIterable>
#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace NxMonit;

namespace NxMonitorDivisionsModelTestCases {

struct DivisionsSpec {
    NxMonitorDivisionType type;
    char const* name;
    int icon;
};

// Listed in the order of the types, so a row number, a position in m_divisions and a division type
// are the same number. The tests use them interchangeably.
DivisionsSpec const tc_c_divisionsSpecs[] = {
    {DIV_DIPS, "DIPS", 290},
    {DIV_INTERRUPTIONS, "INTERRUPTIONS", 293},
    {DIV_SWELLS, "SWELLS", 296},
    {DIV_RVC, "RAPID VOLT. CHANGE", 295},
    {DIV_UNBALANCE, "PHASE BALANCING", 288},
    {DIV_HARMONICS, "HARMONICS THD", 292},
    {DIV_FLICKER, "FLICKER", 289},
    {DIV_VRMS, "VRMS_", 294},
    {DIV_FREQUENCY, "FREQUENCY", 291},
    {DIV_ARMS, "ARMS_", 287},
    {DIV_HARMONICS_CURRENT, "HARMONICS THD - CURRENT", 292},
};

// Allocated with new and handed to a model, which releases it. The values come back in the
// highlights test: first phase, 0.2 s, residual 190.0.
NxMonitoringIssue* divisionsIssue()
{
    NxTimeAndOffset t;
    t.nUTCSec = 1709681400;
    return new NxMonitoringIssue(DIV_DIPS, t, 0.2, ChanPhase1, 190.0, 17.4, QString());
}

class NxMonitorDivisionsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<NxMonitorDivisionsModel>();
        // Attached before the divisions are appended, so the row insertions are watched too. In
        // Fatal mode a broken model rule ends the program at once.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        for (DivisionsSpec const& s : tc_c_divisionsSpecs) {
            m_divisions.push_back(std::make_unique<NxMonitorDivision>(s.type, QString::fromLatin1(s.name), s.icon));
            m_model->appendDivision(m_divisions.back().get());
        }
    }
    void TearDown() override
    {
        // The resolver outlives the test object. If it stayed installed, a later test could call a
        // lambda whose captured vector no longer exists.
        setMonitorIconResolver(nullptr);
        // Taken down in order of dependence: the tester watches the model, and the model points to
        // the divisions, which go last as members.
        m_tester.reset();
        m_model.reset();
    }

    std::vector<std::unique_ptr<NxMonitorDivision>> m_divisions;
    std::unique_ptr<NxMonitorDivisionsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST(NxMonitorDivisionTest, StatusSignalsEveryTimeAndCountOnlyOnChange)
{
    NxMonitorDivision division(DIV_DIPS, QStringLiteral("DIPS"), 290);
    QSignalSpy status(&division, &NxMonitorDivision::statusChanged);
    QSignalSpy count(&division, &NxMonitorDivision::nbIssuesChanged);
    EXPECT_EQ(division.status(), NxMonitorDivisionStatus::UNKNOWN);
    division.setStatus(NxMonitorDivisionStatus::CLEAN);
    // Setting the same status again still signals, unlike the issue count below, where the second
    // call with 4 is silent.
    division.setStatus(NxMonitorDivisionStatus::CLEAN);
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(1).at(0).value<NxMonitorDivisionStatus::Status>(), NxMonitorDivisionStatus::CLEAN);
    // The division forwards its status, so the issues model can be asked directly.
    EXPECT_EQ(division.getIssuesModel()->getStatus(), NxMonitorDivisionStatus::CLEAN);
    division.setNbIssues(4);
    division.setNbIssues(4);
    EXPECT_EQ(count.count(), 1);
    EXPECT_EQ(count.at(0).at(0).toUInt(), 4u);
    EXPECT_EQ(division.nbIssues(), 4u);
}

TEST(NxMonitorDivisionTest, ResetClearsSilentlyButSignalsTheStatus)
{
    NxMonitorDivision division(DIV_DIPS, QStringLiteral("DIPS"), 290);
    for (int i = 0; i < 7; ++i)
        division.getIssuesModel()->appendIssue(divisionsIssue());
    division.setNbIssues(7);
    division.setStatus(NxMonitorDivisionStatus::ISSUES);
    division.setHighlights(division.getIssuesModel()->evaluateHighlights(DIV_DIPS));
    division.setSettings({NxMonitorDashboardValue(11, QStringLiteral("2.0 %")).toVariant()});
    EXPECT_FALSE(division.highlightFields().isEmpty());
    // The spies are created after the set-up, so they count only what reset emits.
    QSignalSpy status(&division, &NxMonitorDivision::statusChanged);
    QSignalSpy count(&division, &NxMonitorDivision::nbIssuesChanged);
    division.reset();
    EXPECT_EQ(division.nbIssues(), 0u);
    // The count falls from 7 to 0 without its own signal; a listener learns of the reset through
    // statusChanged and must read the count again then.
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(division.status(), NxMonitorDivisionStatus::UNKNOWN);
    EXPECT_EQ(division.getIssuesModel()->rowCount(), 0);
    EXPECT_TRUE(division.highlightFields().isEmpty());
    EXPECT_TRUE(division.settingFields().isEmpty());
}

TEST(NxMonitorDivisionTest, DefaultDivisionHasNoIssuesModel)
{
    NxMonitorDivision division;
    EXPECT_EQ(division.type(), DIV_NONE);
    EXPECT_EQ(division.iconId(), 0);
    EXPECT_TRUE(division.name().isEmpty());
    EXPECT_EQ(division.getIssuesModel(), nullptr);
    EXPECT_EQ(division.status(), NxMonitorDivisionStatus::UNKNOWN);
    // With no issues model to forward to, setting the status and resetting must still work. The
    // status is CLEAN in between, so UNKNOWN afterwards shows that reset really ran.
    division.setStatus(NxMonitorDivisionStatus::CLEAN);
    division.reset();
    EXPECT_EQ(division.status(), NxMonitorDivisionStatus::UNKNOWN);
}

TEST(NxMonitorDivisionTest, IssuesModelIsTheDivisionsChild)
{
    auto division = std::make_unique<NxMonitorDivision>(DIV_RVC, QStringLiteral("RAPID VOLT. CHANGE"), 295);
    NxMonitoringIssuesModel* model = division->getIssuesModel();
    ASSERT_NE(model, nullptr);
    // The parent link is what releases the model: a QObject deletes its children, so the pointer
    // held here is dangling once the division is reset.
    EXPECT_EQ(model->parent(), division.get());
    model->appendIssue(divisionsIssue()); // released with the division: LSan checks
    division.reset();
}

TEST_F(NxMonitorDivisionsModelTest, ElevenRowsElevenColumns)
{
    EXPECT_EQ(m_model->rowCount(), 11);
    EXPECT_EQ(m_model->columnCount(), 11);
    // The model is flat: under an existing item there are neither rows nor columns.
    EXPECT_EQ(m_model->rowCount(m_model->index(0, 0)), 0);
    EXPECT_EQ(m_model->columnCount(m_model->index(0, 0)), 0);
    EXPECT_EQ(m_model->getDivisions().size(), 11);
    EXPECT_EQ(m_model->getDivisions().at(DIV_FLICKER)->type(), DIV_FLICKER);
    EXPECT_TRUE(m_model->roleNames().value(Qt::UserRole).isEmpty());
}

TEST_F(NxMonitorDivisionsModelTest, RolesAreColumns)
{
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The same value can be reached in two ways: as display text of column n, or from
            // column 0 with the role UserRole + n. The model has to keep both numberings in step
            // for 0 to 7.
            EXPECT_EQ(m_model->data(m_model->index(row, 0), Qt::UserRole + column),
                      m_model->data(m_model->index(row, column), Qt::DisplayRole))
                << row << "," << column;
        }
        // The last three columns exist in the count of eleven but carry no data.
        for (int column = 8; column < 11; ++column)
            EXPECT_FALSE(m_model->data(m_model->index(row, column)).isValid());
    }
    QModelIndex const rvc = m_model->index(3, 0);
    EXPECT_EQ(m_model->data(rvc, NxMonitorDivisionsModel::NameRole), QVariant(QStringLiteral("RAPID VOLT. CHANGE")));
    EXPECT_EQ(m_model->data(rvc, NxMonitorDivisionsModel::TypeRole).value<NxMonitorDivisionType>(), DIV_RVC);
    // The variant must hold the enum type itself and not an int, so the type is compared as well
    // as the value.
    EXPECT_EQ(m_model->data(rvc, NxMonitorDivisionsModel::TypeRole).userType(), qMetaTypeId<NxMonitorDivisionType>());
    EXPECT_EQ(m_model->data(rvc, NxMonitorDivisionsModel::IconIdRole).toInt(), 295);
    EXPECT_EQ(m_model->data(rvc, NxMonitorDivisionsModel::StatusRole).userType(),
              qMetaTypeId<NxMonitorDivisionStatus::Status>());
    EXPECT_EQ(m_model->data(rvc, NxMonitorDivisionsModel::NbIssuesRole), QVariant(0u));
    EXPECT_FALSE(m_model->data(rvc, Qt::UserRole + 8).isValid());
    EXPECT_FALSE(m_model->data(rvc, Qt::DecorationRole).isValid());
    EXPECT_FALSE(m_model->data(rvc, Qt::ToolTipRole).isValid());
    // With rows 0 to 10, row 11 gives an invalid index, and data must answer that with an empty
    // variant.
    EXPECT_FALSE(m_model->data(m_model->index(11, 0), Qt::UserRole).isValid());
    EXPECT_EQ(m_model->data(m_model->index(7, 0), NxMonitorDivisionsModel::NameRole),
              QVariant(QStringLiteral("VRMS_")));
}

TEST_F(NxMonitorDivisionsModelTest, StatusByRow)
{
    m_divisions[DIV_SWELLS]->setStatus(NxMonitorDivisionStatus::ISSUES);
    EXPECT_EQ(m_model->getStatus(2), NxMonitorDivisionStatus::ISSUES);
    EXPECT_EQ(m_model->getStatus(0), NxMonitorDivisionStatus::UNKNOWN);
    // A row before the first or after the last gives UNKNOWN instead of reaching into the list.
    EXPECT_EQ(m_model->getStatus(11), NxMonitorDivisionStatus::UNKNOWN);
    EXPECT_EQ(m_model->getStatus(-1), NxMonitorDivisionStatus::UNKNOWN);
    // Starts with a status that is not expected, so the check proves that the call by name has
    // written its result.
    NxMonitorDivisionStatus::Status through = NxMonitorDivisionStatus::WORKING;
    // Calling by name works only while the method is known to Qt's meta-object system. The return
    // type is written with its full namespace because Qt can compare it by its text.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        m_model.get(), "getStatus", Q_RETURN_ARG(NxMonit::NxMonitorDivisionStatus::Status, through), Q_ARG(int, 2)));
    EXPECT_EQ(through, NxMonitorDivisionStatus::ISSUES);
}

TEST_F(NxMonitorDivisionsModelTest, HighlightsAndSettingsAsTranslatedPairs)
{
    NxMonitorDivision* dips = m_divisions[DIV_DIPS].get();
    dips->getIssuesModel()->appendIssue(divisionsIssue());
    dips->setHighlights(dips->getIssuesModel()->evaluateHighlights(DIV_DIPS));
    dips->setSettings(
        {NxMonitorDashboardValue(46, QVariantList{QStringLiteral("90"), QStringLiteral("70")}).toVariant()});
    QVariant const highlights = m_model->data(m_model->index(0, 0), NxMonitorDivisionsModel::HighlightsRole);
    ASSERT_TRUE(highlights.canConvert<NxMonitorDivisionFields>());
    NxMonitorDivisionFields const fields = highlights.value<NxMonitorDivisionFields>();
    // One issue gives three lines: the count for its channel, the smallest residual value and the
    // duration.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].first, QStringLiteral("Channel1"));
    EXPECT_EQ(fields[0].second, QVariant(QStringLiteral("1 occurence")));
    EXPECT_EQ(fields[1].first, QStringLiteral("Min. residual value"));
    EXPECT_EQ(fields[1].second, QVariant(QStringLiteral("190.000 V")));
    EXPECT_EQ(fields[2].second, QVariant(QStringLiteral("0.2 s")));
    // A delegate walks it as a sequence.
    ASSERT_TRUE(highlights.canConvert<QVariantList>());
    // Views get the fields without knowing their C++ type, so the variant must also be readable as
    // a general sequence.
    EXPECT_EQ(highlights.value<QSequentialIterable>().size(), 3);
    NxMonitorDivisionFields const settings =
        m_model->data(m_model->index(0, NxMonitorDivisionsModel::SettingsColumn)).value<NxMonitorDivisionFields>();
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings[0].first, QStringLiteral("Thresholds (%)"));
    // The two thresholds stay a list inside the pair and are not joined into one text.
    EXPECT_EQ(settings[0].second.toList().size(), 2);
}

TEST_F(NxMonitorDivisionsModelTest, IconPathFromTheInstalledIconSource)
{
    // Without a resolver the path is an empty string, which is still a valid variant.
    EXPECT_EQ(m_model->data(m_model->index(0, 0), NxMonitorDivisionsModel::IconUrlRole), QVariant(QString()));
    std::vector<std::pair<int, int>> asked;
    // Notes the arguments of each call and builds the path from the icon id, so both the result
    // and the request can be checked.
    setMonitorIconResolver([&asked](int id, int background) {
        asked.emplace_back(id, background);
        return QStringLiteral(":/icons/%1").arg(id);
    });
    EXPECT_EQ(m_model->data(m_model->index(0, 0), NxMonitorDivisionsModel::IconUrlRole),
              QVariant(QStringLiteral(":/icons/290")));
    // This time the path is read as display text of column 3. Row 10 has the icon 292, the same as
    // the harmonics row.
    EXPECT_EQ(m_model->data(m_model->index(10, 3)), QVariant(QStringLiteral(":/icons/292")));
    // Two reads gave two calls: the path is asked for again each time, so a resolver installed
    // later takes effect at the next read.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(290, 0));
}

TEST_F(NxMonitorDivisionsModelTest, ClearKeepsTheDivisions)
{
    m_model->clear();
    EXPECT_EQ(m_model->rowCount(), 0);
    EXPECT_EQ(m_divisions[0]->type(), DIV_DIPS); // not deleted
    // A division dropped by clear can be appended again, as the model gave up nothing but its
    // pointer.
    m_model->appendDivision(m_divisions[0].get());
    EXPECT_EQ(m_model->rowCount(), 1);
    // Clearing by name must work too, so the method has to stay visible to Qt's meta-object
    // system.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_model.get(), "clear"));
    EXPECT_EQ(m_model->rowCount(), 0);
}

} // namespace NxMonitorDivisionsModelTestCases
