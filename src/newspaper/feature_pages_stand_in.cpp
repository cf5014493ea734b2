// Standing in, each recording its call, until the vote and sale pages exist: the week's title in
// the frame of its record's layout, with that layout's height.
#include "database/stand_ins.h"
#include "newspaper/newspaper_viewer.h"

int32_t NewspaperViewer::DrawValentineVotePage(int32_t y)
{
    RecordStandInCall("DrawValentineVotePage", y);
    return DrawCurrentFeaturePage(y);
}

int32_t NewspaperViewer::DrawFanVotePage(int32_t y)
{
    RecordStandInCall("DrawFanVotePage", y);
    return DrawCurrentFeaturePage(y);
}

int32_t NewspaperViewer::DrawYearlingCataloguePage(int32_t y)
{
    RecordStandInCall("DrawYearlingCataloguePage", y);
    return DrawCurrentFeaturePage(y);
}

int32_t NewspaperViewer::DrawYearlingTopPricePage(int32_t y)
{
    RecordStandInCall("DrawYearlingTopPricePage", y);
    return DrawCurrentFeaturePage(y);
}

int32_t NewspaperViewer::DrawBroodmareSalePage(int32_t y)
{
    RecordStandInCall("DrawBroodmareSalePage", y);
    return DrawCurrentFeaturePage(y);
}

int32_t NewspaperViewer::DrawTrainingSalePage(int32_t y)
{
    RecordStandInCall("DrawTrainingSalePage", y);
    return DrawCurrentFeaturePage(y);
}

int32_t NewspaperViewer::DrawTrainingSaleTopPricePage(int32_t y)
{
    RecordStandInCall("DrawTrainingSaleTopPricePage", y);
    return DrawCurrentFeaturePage(y);
}
