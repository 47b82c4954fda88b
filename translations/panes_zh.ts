<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ChooseUsbCamera</name>
    <message>
        <location filename="../app/forms/ChooseUsbCamera.ui" line="+9"/>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请选择摄像头：</source>
        <translation>请选择摄像头：</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>GLWidget</name>
    <message>
        <location filename="../app/panes/LibraryFileDialog.cpp" line="+14"/>
        <source>打开图片</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>打开视频</source>
        <translation>打开视频</translation>
    </message>
</context>
<context>
    <name>NoSignalLabel</name>
    <message>
        <location filename="../app/panes/NoSignalLabel.cpp" line="+21"/>
        <source>暂无信号</source>
        <translation>暂无信号</translation>
    </message>
</context>
<context>
    <name>PanePanel</name>
    <message>
        <location filename="../app/panes/PanePanel.cpp" line="+65"/>
        <source>视频展示
</source>
        <translation>视频展示
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描拍照
</source>
        <translation>扫描拍照
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>本地图片
</source>
        <translation>本地图片
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>本地视频
</source>
        <translation>本地视频
</translation>
    </message>
</context>
<context>
    <name>mulWidget</name>
    <message>
        <location filename="../app/forms/mulWidget.ui" line="+9"/>
        <location filename="../app/shell/mulWidget.cpp" line="+53"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>多屏选择</source>
        <translation>多屏选择</translation>
    </message>
    <message>
        <location line="+17"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>单屏
</source>
        <translation>单屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>两屏
</source>
        <translation>两屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>四屏
</source>
        <translation>四屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>六屏
</source>
        <translation>六屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>八屏
</source>
        <translation>八屏
</translation>
    </message>
</context>
<context>
    <name>takePicture</name>
    <message>
        <location filename="../app/panes/takePicture.cpp" line="+5"/>
        <location line="+8"/>
        <source>扫描拍照</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
