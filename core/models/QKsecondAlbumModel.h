#pragma once
// The photos of one album: photonext.ashx with "method=photonext&id=<album id>&x=480".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKsecondAlbumModel final : public FeatureModel<QKsecondAlbumModel, secondAlbumDelegate,
                                                     &secondAlbumDelegate::secondAlbumdoFinished> {
};

}  // namespace core
