#pragma once
// The photos of one album: photonext.ashx with "method=photonext&id=<album id>&x=480".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKsecondAlbumModel final : public FeatureModel<QKsecondAlbumModel, secondAlbumDelegate,
                                                     &secondAlbumDelegate::secondAlbumdoFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address(std::string_view albumId) {
        return districtQueryUrl("photonext.ashx", "photonext")
            .addQuery("id", albumId)
            .addQuery("x", "480")
            .text();
    }
};

}  // namespace core
